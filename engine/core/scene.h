#pragma once
// Scene: owns its scene objects, in creation order (the engine's find order).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace valdrek {

class Scene {
 public:
  Scene(std::string name, int build_index) : name_(std::move(name)), build_index_(build_index) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return build_index_; }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  std::vector<GameObject*> RootObjects() const;
  // First object with this name, roots first; null when absent.
  GameObject* Find(const std::string& name) const;

 private:
  friend class Component;
  friend class Engine;
  friend class GameObject;
  GameObject& Adopt(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> Release(GameObject& object);
  // One bit per object, in objects_ order: set when the object may have a component past its
  // transform. The frame walks read these words and skip the bare objects without touching
  // them (ten thousand of them do not fit a core's cache). A set bit may be stale; a clear one
  // never is: anything that may add a component or shift objects_ marks the bits stale, and
  // the next walk rebuilds them.
  void RefreshHooked();
  void MarkHookedStale() { hooked_stale_ = true; }
  // Set by whatever may leave a component waiting for its Start (joining, waking, enabling,
  // activation); cleared when the frame's starts found none waiting, so a steady frame skips
  // that walk.
  void MarkStartsPending() { starts_pending_ = true; }

  std::string name_;
  int build_index_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<uint64_t> hooked_;
  bool hooked_stale_ = false;
  bool starts_pending_ = true;
};

}  // namespace valdrek
