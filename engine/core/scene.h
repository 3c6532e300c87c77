#pragma once
// Scene: owns its scene objects, in creation order (the engine's find order).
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
  friend class Engine;
  GameObject& Adopt(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> Release(GameObject& object);

  std::string name_;
  int build_index_;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace valdrek
