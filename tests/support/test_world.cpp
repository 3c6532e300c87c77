/*
 * Owns an engine for one test and drives it frame by frame. The constructor picks the data folder,
 * registers the component types, builds the engine and points its content library at a root;
 * scenes can be loaded only after that. Time moves only when a test steps.
 */
#include "tests/support/test_world.h"

#include <atomic>
#include <cmath>
#include <random>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/input/finger_input.h"
#include "engine/register_engine_types.h"
#include "game/register_game_types.h"

namespace valdrek::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  const fs::path base = fs::temp_directory_path();
  // The process id separates parallel runs and the counter separates folders within one.
  // create_directories returns false for a folder that already exists, so a leftover name is
  // passed over for the next number.
  for (;;) {
    path_ = base / ("valdrek-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    if (fs::create_directories(path_)) break;
  }
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

TestWorld::TestWorld(TestWorldOptions options) {
  if (options.data_dir.empty()) {
    own_dir_ = std::make_unique<TempDir>();
    data_dir_ = own_dir_->path();
  } else {
    data_dir_ = options.data_dir;
  }
  RegisterEngineTypes();
  RegisterGameTypes();
  EngineConfig config;
  config.frame_time = options.frame_time;
  config.seed = options.seed;
  config.data_dir = data_dir_;
  config.scene_load_frames = options.scene_load_frames;
  engine_ = std::make_unique<Engine>(config);
  // A borrowed pointer into the engine, valid only while engine_ lives.
  content_ = &engine_->Get<ContentLibrary>();
  const fs::path root =
      options.content_dir.empty() ? fs::path(VALDREK_CONTENT_DIR) : options.content_dir;
  content_->SetRoot(root);
}

TestWorld::~TestWorld() {
  // Ends the engine while its data folder still exists; own_dir_ removes the folder after this
  // body.
  engine_.reset();
}

bool TestWorld::LoadScene(const std::string& name) {
  const int index = content_->BuildIndexOf(name);
  if (index < 0) return false;
  return engine_->LoadScene(index);
}

bool TestWorld::LoadSceneJson(const std::string& name, const std::string& json_text) {
  // Malformed text throws here, before a scene is added.
  const int index = content_->AddScene(name, nlohmann::json::parse(json_text));
  return engine_->LoadScene(index);
}

void TestWorld::Step(int frames) {
  engine_->Run(frames);
}

void TestWorld::StepSeconds(double seconds) {
  // The small subtraction absorbs rounding in the division, so 1.0 s at 1/60 gives 60 frames and
  // not 61; 0.99 s is 59.4 and also gives 60.
  const int frames = static_cast<int>(std::ceil(seconds / engine_->clock().frameTime() - 1e-9));
  Step(frames);
}

void TestWorld::Tap(Vector2 screen_position) {
  engine_->Get<FingerInput>().QueueTap(screen_position);
}

GameObject* TestWorld::FindObject(const std::string& name) {
  GameObject* found = nullptr;
  engine_->ForEachObject([&](GameObject& go) {
    // The walk visits every object, so the null check is what keeps the first match when names
    // repeat.
    if (found == nullptr && go.name() == name) found = &go;
  });
  return found;
}

}  // namespace valdrek::testing
