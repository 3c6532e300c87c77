#pragma once
// Instantiate: deep copy of an object hierarchy (a scene object or a template). Every
// reference inside the copy that named an object of the original hierarchy is pointed at
// its copy; references to anything outside stay as they are.
#include <memory>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace valdrek {

class RefRemapper {
 public:
  // The copy of `original`, or `original` itself when it lies outside the copied set.
  Object* Map(Object* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? original : it->second;
  }
  void Add(const Object* original, Object* copy) { map_[original] = copy; }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

// Copies `original` and its children into a new, detached hierarchy (not in any scene, not
// woken). Components of unregistered types cannot be copied and are left out with an
// error line.
std::unique_ptr<GameObject> CloneHierarchy(const GameObject& original,
                                           std::vector<std::unique_ptr<GameObject>>& extra_owned);

// Copies `original` into the active scene at its own local pose (or under `parent`), wakes
// it, and returns the copy's root.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

template <class T>
T* Instantiate(const T& component_of_original) {
  GameObject& copy = Instantiate(component_of_original.gameObject());
  return copy.GetComponent<T>();
}

}  // namespace valdrek
