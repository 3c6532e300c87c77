/*
 * Keeps a scene's objects in one owning list beside a bitmap of those that may hold more than a
 * transform. Adopt appends an object and extends the bitmap in place, while Release hands
 * ownership back and leaves the bitmap stale until RefreshHooked rebuilds it. Lookups scan the
 * list in order and pass over destroyed objects.
 */
#include "engine/core/scene.h"

#include <algorithm>

namespace valdrek {

Scene::~Scene() {
  // Children's transforms point at parents; drop links before freeing in any order.
  for (auto& o : objects_) {
    o->transform().parent_ = nullptr;
    ++o->transform().version_;
    o->transform().children_.clear();
  }
  objects_.clear();
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (o->transform().parent() == nullptr && !o->destroyed()) roots.push_back(o.get());
  return roots;
}

GameObject* Scene::Find(const std::string& name) const {
  // Two full passes, so a root created late still wins over an earlier child of the same name.
  for (bool roots : {true, false})
    for (const auto& o : objects_)
      if (!o->destroyed() && o->name() == name && (o->transform().parent() == nullptr) == roots)
        return o.get();
  return nullptr;
}

namespace {
// What a set bit stands for.
bool MayHaveHooked(const GameObject& object) {
  return object.components().size() > GameObject::kFirstHooked;
}
}  // namespace

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->scene_ = this;
  starts_pending_ = true;
  objects_.push_back(std::move(object));
  // Joining at the end shifts nobody: its bit is appended exactly.
  if (!hooked_stale_) {
    const size_t i = objects_.size() - 1;
    // Object 64 is the first of a new word: it appends word 1 and uses its bit 0.
    if (i % 64 == 0) hooked_.push_back(0);
    if (MayHaveHooked(*objects_.back())) hooked_.back() |= uint64_t{1} << (i % 64);
  }
  return *objects_.back();
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
  auto it = std::find_if(objects_.begin(), objects_.end(),
                         [&](const auto& p) { return p.get() == &object; });
  if (it == objects_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  objects_.erase(it);
  // The erase moves each later object down one index, so their bits no longer line up.
  hooked_stale_ = true;
  out->scene_ = nullptr;
  return out;
}

void Scene::RefreshHooked() {
  if (hooked_stale_) {
    // Rounds up to whole words: 64 objects need one, 65 need two.
    hooked_.assign((objects_.size() + 63) / 64, 0);
    for (size_t i = 0; i < objects_.size(); ++i)
      if (MayHaveHooked(*objects_[i])) hooked_[i / 64] |= uint64_t{1} << (i % 64);
    hooked_stale_ = false;
  }
}

}  // namespace valdrek
