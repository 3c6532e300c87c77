// Engine: scene loading, immediate and asynchronous, and the class-wide object calls.
#include <algorithm>

#include "engine/core/engine.h"

namespace valdrek {

// --- Scenes ------------------------------------------------------------------------------

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int build_index) {
  auto op = std::make_shared<AsyncOperation>();
  pending_loads_.push_back({build_index, std::max(1, config_.scene_load_frames), op});
  return op;
}

// Only the front load advances, so queued loads run one after another. With scene_load_frames at
// 3, progress reads 0.3, 0.6 and 0.9 on successive calls, and the third call also swaps the scene
// and sets 1.0.
void Engine::ProcessSceneLoads() {
  if (pending_loads_.empty()) return;
  PendingLoad& load = pending_loads_.front();
  --load.frames_left;
  const int total = std::max(1, config_.scene_load_frames);
  load.op->progress =
      0.9f * static_cast<float>(total - load.frames_left) / static_cast<float>(total);
  if (load.frames_left > 0) return;
  // Copied and erased before the swap, because handlers run by the swap may queue more loads and
  // move the storage that `load` refers to.
  PendingLoad done = load;
  pending_loads_.erase(pending_loads_.begin());
  SwapToScene(done.build_index);
  done.op->progress = 1.0f;
  done.op->isDone = true;
}

bool Engine::LoadScene(int build_index) {
  MakeCurrent();
  return SwapToScene(build_index);
}

bool Engine::SwapToScene(int build_index) {
  // Checked before anything is touched, so a bad index leaves the running scene as it is.
  if (scene_source_ == nullptr || build_index < 0 || build_index >= scene_source_->SceneCount()) {
    log_.Error("Scene with build index " + std::to_string(build_index) +
               " couldn't be loaded because it is not in the build list");
    ++failed_scene_loads_;
    return false;
  }
  // Objects made or moved under a kept object after it was kept belong with their family.
  std::vector<GameObject*> strays;
  for (auto& o : active_scene_->objects_)
    if (o->transform().root()->gameObject().scene_ == persistent_scene_.get())
      strays.push_back(o.get());
  for (GameObject* go : strays) persistent_scene_->Adopt(active_scene_->Release(*go));
  // The old scene goes: every object is disabled and destroyed.
  std::unique_ptr<Scene> old = std::move(active_scene_);
  // The new scene is in place before the old objects' handlers run, so an object created in
  // OnDestroy joins it and not the scene being torn down.
  active_scene_ = std::make_unique<Scene>(scene_source_->SceneName(build_index), build_index);
  for (GameObject* root : old->RootObjects()) Destroy(*root);
  {
    // Requests made by handlers during the batch land in the emptied list. Children are freed with
    // their root, so their refs read null in the second loop.
    auto batch = std::move(destroy_objects_);
    destroy_objects_.clear();
    for (auto& ref : batch)
      if (GameObject* go = ref.get();
          go != nullptr && go->scene_ == old.get() && go->transform().parent() == nullptr)
        DestroyNow(*go);
    // Requests aimed at other scenes wait for the next flush.
    for (auto& ref : batch)
      if (GameObject* go = ref.get(); go != nullptr && go->scene_ != nullptr)
        destroy_objects_.push_back(ref);
  }
  old.reset();

  // While this is set, IsLive is false for the active scene's objects, so nothing wakes during
  // Populate. WakeObjects then wakes them as one group, and an Awake can already find objects
  // populated after its own.
  populating_ = true;
  const bool ok = scene_source_->Populate(build_index, *active_scene_);
  populating_ = false;
  if (!ok) {
    ++failed_scene_loads_;
    return false;
  }
  std::vector<GameObject*> all;
  for (auto& o : active_scene_->objects_) all.push_back(o.get());
  WakeObjects(all);
  return true;
}

// --- Class-wide ----------------------------------------------------------------------------

void Destroy(GameObject& object) {
  Engine::Current().Destroy(object);
}
void Destroy(Component& component) {
  Engine::Current().Destroy(component);
}
void DontDestroyOnLoad(GameObject& object) {
  Engine::Current().DontDestroyOnLoad(object);
}

}  // namespace valdrek
