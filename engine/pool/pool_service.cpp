/*
 * Maps clone ids to their pools and drives timed returns from the engine's scaled clock. Despawn
 * passes a clone to its pool, which keeps track of the delay, while any other object is destroyed
 * at once or waits in doomed_. Tick first lets each open pool return what is due, then destroys
 * the waiting objects whose time has come. Pools and objects are held through Ref, so entries are
 * tested for null before use.
 */
#include "engine/pool/pool_service.h"

#include <algorithm>

#include "engine/pool/template_pool.h"

namespace valdrek {

void PoolService::Register(TemplatePool& pool) {
  for (const auto& p : pools_)
    if (p.get() == &pool) return;
  // Pools of unloaded scenes leave the registry when new ones arrive.
  pools_.erase(std::remove_if(pools_.begin(), pools_.end(), [](const auto& p) { return !p; }),
               pools_.end());
  // Erasing invalidates the iterator, so the loop continues from the one that erase returns.
  for (auto it = owners_.begin(); it != owners_.end();)
    it = it->second ? std::next(it) : owners_.erase(it);
  pools_.emplace_back(&pool);
}

void PoolService::NoteClone(uint64_t clone_id, TemplatePool& pool) {
  owners_[clone_id] = Ref<TemplatePool>(&pool);
}

int PoolService::poolCount() const {
  int n = 0;
  for (const auto& p : pools_)
    if (p) ++n;
  return n;
}

TemplatePool* PoolService::PoolOf(const GameObject& clone) const {
  auto it = owners_.find(clone.instance_id());
  if (it == owners_.end()) return nullptr;
  TemplatePool* pool = it->second.get();
  // A recorded id alone isn't proof: the pool must still exist, be open and find the clone itself.
  if (pool == nullptr || pool->closed_ || pool->Find(clone.instance_id()) == nullptr)
    return nullptr;
  return pool;
}

void PoolService::Despawn(GameObject& object, float delay) {
  if (object.destroyed()) return;
  const double now = engine().clock().timeAsDouble();
  if (TemplatePool* pool = PoolOf(object)) {
    pool->RequestReturn(object.instance_id(), delay, now);
    return;
  }
  engine().log().Warning("TemplatePool.Despawn: '" + object.name() +
                         "' is not a pooled clone; destroying it");
  if (delay <= 0) {
    engine().Destroy(object);
  } else {
    // The due time is absolute: a delay of 0.5 requested at 2.0 is due at 2.5.
    doomed_.push_back({Ref<GameObject>(&object), now + static_cast<double>(delay)});
  }
}

void PoolService::DespawnAll() {
  // Index loop over a copy: handlers may register new pools.
  const std::vector<Ref<TemplatePool>> pools = pools_;
  for (const auto& ref : pools)
    if (TemplatePool* pool = ref.get(); pool != nullptr && !pool->closed_) pool->ReturnAllSpawned();
}

void PoolService::Tick(FramePhase /*phase*/) {
  const double now = engine().clock().timeAsDouble();
  // A copy is walked because returning clones may register pools and so change pools_.
  const std::vector<Ref<TemplatePool>> pools = pools_;
  for (const auto& ref : pools)
    if (TemplatePool* pool = ref.get(); pool != nullptr && !pool->closed_) pool->ReturnDue(now);
  if (doomed_.empty()) return;
  std::vector<Doomed> keep;
  for (auto& d : doomed_) {
    GameObject* go = d.object.get();
    // An object already gone by other means is dropped from the list.
    if (go == nullptr) continue;
    if (now + kDueTolerance >= d.due) {
      engine().Destroy(*go);
    } else {
      keep.push_back(d);
    }
  }
  doomed_ = std::move(keep);
}

}  // namespace valdrek
