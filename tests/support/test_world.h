#pragma once
// TestWorld: a fresh engine with the game's content, a fresh data folder, and helpers to
// step frames and send what a player or the system would.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/content_library.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"

namespace valdrek::testing {

// A unique empty folder under the system temp folder, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct TestWorldOptions {
  uint32_t seed = 1;
  double frame_time = 1.0 / 60.0;
  int scene_load_frames = 3;
  // The content folder; empty = the repository's content/.
  std::filesystem::path content_dir;
  // Share a data folder between worlds (a "relaunch" of the game); empty = own folder.
  std::filesystem::path data_dir;
};

class TestWorld {
 public:
  explicit TestWorld(TestWorldOptions options = {});
  ~TestWorld();

  Engine& engine() { return *engine_; }
  ContentLibrary& content() { return *content_; }
  Log& log() { return engine_->log(); }
  const std::filesystem::path& dataDir() const { return data_dir_; }

  // Loads a scene of the build list (by name) at once, as at program start.
  bool LoadScene(const std::string& name);
  // Loads a scene given as JSON ({"objects": [...]}).
  bool LoadSceneJson(const std::string& name, const std::string& json_text);

  void Step(int frames = 1);
  // Steps until `seconds` of unscaled frame time have passed (rounded up to whole frames).
  void StepSeconds(double seconds);
  // Steps until pred() holds, at most max_frames; returns whether it held.
  template <class Pred>
  bool StepUntil(Pred pred, int max_frames = 6000) {
    for (int i = 0; i < max_frames; ++i) {
      if (pred()) return true;
      Step();
    }
    return pred();
  }

  void Focus(bool focused) { engine_->SendFocus(focused); }
  void Pause(bool paused) { engine_->SendPause(paused); }
  void Quit() { engine_->SendQuit(); }
  void Click(Button& button) { button.Click(); }
  // A finger tap at a screen point in pixels; listeners hear it in the next frame's input phase.
  void Tap(Vector2 screen_position);

  GameObject* FindObject(const std::string& name);
  template <class T>
  T* Find() {
    auto all = engine_->FindObjectsOfType<T>(true);
    return all.empty() ? nullptr : all.front();
  }

 private:
  std::unique_ptr<TempDir> own_dir_;
  std::filesystem::path data_dir_;
  std::unique_ptr<Engine> engine_;
  ContentLibrary* content_ = nullptr;
};

}  // namespace valdrek::testing
