/*
 * Keeps clones of one template in a list and reuses them: Spawn takes the first waiting entry or
 * has MakeClone build one, and ReturnNow switches a clone off and marks it waiting again.
 * Immediate, delayed and mass returns all end in ReturnNow. Spawn and despawn handlers may change
 * the list while a method is running, so the return methods carry ids across those calls and look
 * entries up again with Find. PoolService is told of each new clone, which lets the static calls
 * start from a bare object.
 */
#include "engine/pool/template_pool.h"

#include <algorithm>
#include <memory>

#include "engine/content/instantiate.h"
#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/pool/pool_service.h"

namespace valdrek {

// Leaves clones_ and closed_ out, so a copy starts with an empty list and open, even when the
// source has been destroyed.
TemplatePool::TemplatePool(const TemplatePool& other)
    : Component(other), prefab(other.prefab), preload(other.preload) {}

TemplatePool::~TemplatePool() = default;

void TemplatePool::Awake() {
  engine().Get<PoolService>().Register(*this);
  if (!prefab) return;
  Prune();
  // Starts from the clones already held, since Spawn may have run before Awake: with preload 5 and
  // two clones in the list, three more are made.
  for (int n = static_cast<int>(clones_.items.size()); n < preload; ++n)
    MakeClone(false, {}, {}, nullptr);
}

void TemplatePool::OnDestroy() {
  Engine& e = engine();
  PoolService& service = e.Get<PoolService>();
  for (Clone& c : clones_.items) {
    // Spawned clones are forgotten as well: they outlive the pool and must not lead back to it.
    service.ForgetClone(c.id);
    if (GameObject* go = c.object.get(); go != nullptr && !c.spawned) e.Destroy(*go);
  }
  clones_.items.clear();
  closed_ = true;
}

TemplatePool::Clone* TemplatePool::Find(uint64_t id) {
  for (Clone& c : clones_.items)
    if (c.id == id && c.object) return &c;
  return nullptr;
}

const TemplatePool::Clone* TemplatePool::Find(uint64_t id) const {
  for (const Clone& c : clones_.items)
    if (c.id == id && c.object) return &c;
  return nullptr;
}

void TemplatePool::Prune() {
  // Clones destroyed from outside (a scene unload, a Destroy) simply leave the pool.
  auto& items = clones_.items;
  PoolService* service = engine().Find<PoolService>();
  items.erase(std::remove_if(items.begin(), items.end(),
                             [&](const Clone& c) {
                               // An object can be marked destroyed while its reference still
                               // resolves, so both are tested. Find tests the reference alone.
                               const bool gone = !c.object || c.object->destroyed();
                               if (gone && service != nullptr) service->ForgetClone(c.id);
                               return gone;
                             }),
              items.end());
}

// The parent is set first because position and rotation are world values and would shift if the
// parent changed afterwards. Scale is written on every spawn, so a reused clone loses any scaling
// from its last use.
void TemplatePool::Place(GameObject& clone, Vector3 position, Quaternion rotation,
                         Transform* parent) const {
  Transform& t = clone.transform();
  t.SetParent(parent, false);
  t.set_position(position);
  t.set_rotation(rotation);
  t.set_localScale(prefab ? prefab->transform().localScale() : math::kOne);
}

GameObject& TemplatePool::MakeClone(bool spawned, Vector3 position, Quaternion rotation,
                                    Transform* parent) {
  Engine& e = engine();
  std::vector<std::unique_ptr<GameObject>> descendants;
  std::unique_ptr<GameObject> root;
  if (prefab) {
    root = CloneHierarchy(*prefab, descendants);
  } else {
    e.log().Error("TemplatePool on '" + gameObject().name() +
                  "' has no template; spawning an empty object");
    root = std::make_unique<GameObject>("Empty pool clone");
  }
  if (spawned) {
    Place(*root, position, rotation, parent);
  } else if (prefab) {
    root->transform().set_localPosition(prefab->transform().localPosition());
    root->transform().set_localRotation(prefab->transform().localRotation());
  }
  // Set before the clone joins the scene, so it wakes (or stays asleep) only once.
  root->SetActive(spawned);
  Clone entry;
  entry.object = Ref<GameObject>(root.get());
  entry.id = root->instance_id();
  entry.spawned = spawned;
  // Recorded before AdoptFamily, so code that runs as the clone wakes can already find its entry
  // and return it.
  clones_.items.push_back(entry);
  e.Get<PoolService>().NoteClone(entry.id, *this);
  return e.AdoptFamily(std::move(root), std::move(descendants));
}

GameObject& TemplatePool::Spawn(Vector3 position, Quaternion rotation, Transform* parent) {
  PoolService& service = engine().Get<PoolService>();
  service.Register(*this);
  Prune();
  GameObject* clone = nullptr;
  for (Clone& c : clones_.items) {
    if (c.spawned) continue;
    // Taken before any handler runs, so a nested spawn cannot pick the same clone.
    c.spawned = true;
    c.pending = false;
    clone = c.object.get();
    Place(*clone, position, rotation, parent);
    // Handlers run here may spawn again and move the list, so c must not be touched after this
    // call; clone points to the object, not to the entry.
    clone->SetActive(true);
    break;
  }
  if (clone == nullptr) clone = &MakeClone(true, position, rotation, parent);
  SendToOwnComponents(*clone, [](Component& c) { c.OnSpawn(); });
  return *clone;
}

void TemplatePool::RequestReturn(uint64_t id, float delay, double now) {
  Clone* c = Find(id);
  if (c == nullptr || !c->spawned || c->returning) return;
  if (delay <= 0) {
    ReturnNow(id);
    return;
  }
  // With a return pending for time 12, a call at time 10 with delay 5 gives 15 and is ignored,
  // while delay 1 gives 11 and replaces it.
  const double due = now + static_cast<double>(delay);
  // The earlier of two pending returns wins.
  if (!c->pending || due < c->due) c->due = due;
  c->pending = true;
}

// While handlers run, returning turns away a second return of the same clone, and spawned stays
// true so that a nested Spawn cannot take it. Both are cleared only after the object is inactive.
void TemplatePool::ReturnNow(uint64_t id) {
  Clone* c = Find(id);
  if (c == nullptr || !c->spawned || c->returning) return;
  c->returning = true;
  c->pending = false;
  // A copy of the reference, because c may dangle once a handler makes the list grow.
  Ref<GameObject> object = c->object;
  SendToOwnComponents(*object, [](Component& comp) { comp.OnDespawn(); });
  if (GameObject* go = object.get()) go->SetActive(false);
  // Handlers may have spawned more clones (the list may have moved) or destroyed the pool.
  if (Clone* again = Find(id)) {
    again->returning = false;
    again->spawned = false;
  }
}

void TemplatePool::ReturnDue(double now) {
  // Ids are gathered first, since ReturnNow runs handlers that may add or remove entries and would
  // invalidate the loop.
  std::vector<uint64_t> due;
  for (const Clone& c : clones_.items)
    if (c.pending && c.spawned && now + PoolService::kDueTolerance >= c.due) due.push_back(c.id);
  for (uint64_t id : due) {
    const Clone* c = Find(id);
    // An earlier return in this pass may have re-spawned or returned it already.
    if (c != nullptr && c->pending) ReturnNow(id);
  }
}

void TemplatePool::ReturnAllSpawned() {
  // Clones spawned by handlers during this pass are not in the snapshot and stay out, so the loop
  // is bound to end.
  std::vector<uint64_t> out;
  for (const Clone& c : clones_.items)
    if (c.spawned && c.object) out.push_back(c.id);
  for (uint64_t id : out) ReturnNow(id);
}

bool TemplatePool::IsSpawned(const GameObject& clone) const {
  const Clone* c = Find(clone.instance_id());
  return c != nullptr && c->spawned && !clone.destroyed();
}

// Skips destroyed clones that Prune has not yet removed. A clone whose OnDespawn is still running
// counts as active.
int TemplatePool::ActiveCount() const {
  int n = 0;
  for (const Clone& c : clones_.items)
    if (c.spawned && c.object && !c.object->destroyed()) ++n;
  return n;
}

int TemplatePool::InactiveCount() const {
  int n = 0;
  for (const Clone& c : clones_.items)
    if (!c.spawned && c.object && !c.object->destroyed()) ++n;
  return n;
}

void TemplatePool::Despawn(GameObject& clone, float delay) {
  Engine::Current().Get<PoolService>().Despawn(clone, delay);
}

void TemplatePool::DespawnAll() {
  Engine::Current().Get<PoolService>().DespawnAll();
}

TemplatePool* TemplatePool::PoolOf(const GameObject& clone) {
  return Engine::Current().Get<PoolService>().PoolOf(clone);
}

namespace {
// Upper bound, inclusive, that Validate puts on preload: 10000 passes and 10001 is reported.
constexpr int kMaxPreloadFromContent = 10000;
}  // namespace

// The bound DespawnAll ignores the pool it is called on and returns the clones of all pools.
void TemplatePool::Reflect(TypeBuilder<TemplatePool>& t) {
  t.Field("prefab", &TemplatePool::prefab)
      .Field("preload", &TemplatePool::preload)
      // Each preloaded copy is a whole hierarchy made at wake.
      .Validate([](const TemplatePool& p) {
        return p.preload < 0 || p.preload > kMaxPreloadFromContent
                   ? "preload must be 0 to " + std::to_string(kMaxPreloadFromContent)
                   : std::string();
      })
      .Method("DespawnAll", std::function<void(TemplatePool&)>(
                                [](TemplatePool&) { TemplatePool::DespawnAll(); }));
}

}  // namespace valdrek
