/*
 * Keeps a fixed list of named populate functions and uses the build index as the position in that
 * list.
 */
#pragma once
// ListSceneSource: a scene source for tests whose scenes are functions that create objects.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace valdrek::core_test {

class ListSceneSource : public SceneSource {
 public:
  struct Entry {
    std::string name;
    std::function<void(Engine&)> populate;
  };

  ListSceneSource(Engine& engine, std::vector<Entry> scenes)
      : engine_(engine), scenes_(std::move(scenes)) {}

  // Ignores the scene passed in: the function creates its objects through engine_. An empty
  // function leaves the scene empty and still succeeds, while an index outside the list makes at()
  // throw.
  bool Populate(int build_index, Scene& /*scene*/) override {
    const Entry& e = scenes_.at(static_cast<size_t>(build_index));
    if (e.populate) e.populate(engine_);
    return true;
  }
  std::string SceneName(int build_index) const override {
    return scenes_.at(static_cast<size_t>(build_index)).name;
  }
  int SceneCount() const override { return static_cast<int>(scenes_.size()); }

 private:
  Engine& engine_;
  std::vector<Entry> scenes_;
};

}  // namespace valdrek::core_test
