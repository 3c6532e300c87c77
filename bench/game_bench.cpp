// One whole frame of the real game scene with a fleet in orbit, in steady state: ships of
// mixed levels on the level's rings, all firing in their bursts, and tap missiles on
// automatic fire. The planet is given health
// enough that the level is never won while the frames are timed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/content/content_library.h"
#include "engine/core/class_instance.h"
#include "engine/core/engine.h"
#include "engine/register_engine_types.h"
#include "game/fleet/ship_manager.h"
#include "game/fleet/ships_on_platform.h"
#include "game/planet/planet_health.h"
#include "game/register_game_types.h"
#include "game/weapons/missile_launcher.h"

namespace valdrek {
namespace {

namespace fs = std::filesystem;

class GameScene {
 public:
  explicit GameScene(int ships)
      : dir_(fs::temp_directory_path() /
             ("valdrek_game_bench_" + std::to_string(getpid()) + "_" + std::to_string(ships))) {
    fs::create_directories(dir_);
    RegisterEngineTypes();
    RegisterGameTypes();
    EngineConfig config;
    config.data_dir = dir_;
    engine_ = std::make_unique<Engine>(config);
    ContentLibrary& content = engine_->Get<ContentLibrary>();
    content.SetRoot(VALDREK_CONTENT_DIR);
    ok_ = engine_->LoadScene(content.BuildIndexOf("game"));
    if (!ok_) return;
    engine_->Run(2);
    if (PlanetHealth* planet = PlanetHealth::Instance.get()) {
      planet->maxHealth = LargeNumber(1e300);
      planet->currentHealth = LargeNumber(1e300);
    }
    ShipsOnPlatform* platform = engine_->FindObjectsOfType<ShipsOnPlatform>().front();
    for (int i = 0; i < ships; ++i) platform->LaunchSavedShips(i % 12);
    // Tap missiles on automatic fire, as the offer grants it.
    for (MissileLauncher* launcher : engine_->FindObjectsOfType<MissileLauncher>())
      launcher->ActivateAutoFire();
    // Several burst cycles, so every pool holds what a cycle needs.
    engine_->Run(60 * 10);
  }
  ~GameScene() {
    engine_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  bool ok() const { return ok_; }
  Engine& engine() { return *engine_; }
  size_t fleet() const { return ShipManager::Instance->ShipsInOrbit.size(); }

 private:
  fs::path dir_;
  std::unique_ptr<Engine> engine_;
  bool ok_ = false;
};

void BM_GameFrame(benchmark::State& state) {
  GameScene scene(static_cast<int>(state.range(0)));
  if (!scene.ok()) {
    state.SkipWithError("the game scene did not load");
    return;
  }
  for (auto _ : state) scene.engine().Step();
  state.counters["ships"] = static_cast<double>(scene.fleet());
}
BENCHMARK(BM_GameFrame)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace valdrek
