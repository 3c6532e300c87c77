/*
 * Owns scene objects in creation order and moves them in and out by unique_ptr, keeping scene_ in
 * step. Lookups are linear scans that skip destroyed objects still listed.
 */
#include "engine/core/scene.h"

#include <algorithm>

namespace valdrek {

Scene::~Scene() {
  // Children's transforms point at parents; drop links before freeing in any order.
  for (auto& o : objects_) {
    o->transform().parent_ = nullptr;
    ++o->transform().version_;
    // With parent_ cleared, a dying child no longer leaves this list, so a kept list would lead
    // ~Transform to freed children.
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
  // Two passes, so a root wins over a child of the same name that was created earlier.
  for (bool roots : {true, false})
    for (const auto& o : objects_)
      if (!o->destroyed() && o->name() == name && (o->transform().parent() == nullptr) == roots)
        return o.get();
  return nullptr;
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->scene_ = this;
  objects_.push_back(std::move(object));
  return *objects_.back();
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
  auto it = std::find_if(objects_.begin(), objects_.end(),
                         [&](const auto& p) { return p.get() == &object; });
  // An object this scene does not own gives null and stays untouched.
  if (it == objects_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  objects_.erase(it);
  out->scene_ = nullptr;
  return out;
}

}  // namespace valdrek
