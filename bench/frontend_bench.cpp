// The window's cost: frames of the game scene drawn by the frontend (Xvfb and Mesa's
// software OpenGL in CI), split into the whole frame, the engine's step alone and the
// drawing alone, so the figures show where a frame's time goes.
//
// The fleet is the game's own: `ships` ships of every level in turn launched from the
// platform as a saved fleet is, in orbit on the level's rings and firing their weapons.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>

#include "app/frontend/gl_renderer.h"
#include "app/frontend/window.h"
#include "engine/content/content_library.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/register_engine_types.h"
#include "game/fleet/ship_manager.h"
#include "game/fleet/ships_on_platform.h"
#include "game/planet/planet_health.h"
#include "game/register_game_types.h"

namespace valdrek {
namespace {

constexpr int kWidth = 540, kHeight = 960;

// One window for the whole run: X servers do not like a window opened and closed per case.
struct Screen {
  frontend::Window window;
  std::unique_ptr<frontend::GlRenderer> renderer;
  std::string error;
  static Screen& Get() {
    static Screen* screen = [] {
      auto* s = new Screen();
      std::string why;
      if (!s->window.Open(kWidth, kHeight, why)) {
        s->error = "no window: " + why;
      } else {
        s->renderer = std::make_unique<frontend::GlRenderer>(VALDREK_CONTENT_DIR);
        if (!s->renderer->ok()) s->error = s->renderer->error();
      }
      return s;
    }();
    return *screen;
  }
};

class GameSceneBench {
 public:
  explicit GameSceneBench(int ships) {
    std::random_device rd;
    data_ = std::filesystem::temp_directory_path() / ("valdrek-bench-" + std::to_string(rd()));
    RegisterEngineTypes();
    RegisterGameTypes();
    EngineConfig config;
    config.data_dir = data_;
    engine_ = std::make_unique<Engine>(config);
    engine_->settings().screenWidth = kWidth;
    engine_->settings().screenHeight = kHeight;
    if (!Screen::Get().error.empty()) {
      error_ = Screen::Get().error;
      return;
    }
    ContentLibrary& content = engine_->Get<ContentLibrary>();
    if (!content.SetRoot(VALDREK_CONTENT_DIR) ||
        !engine_->LoadScene(content.BuildIndexOf("game"))) {
      error_ = "the game scene did not load";
      return;
    }
    // The level comes with the game manager's first frame.
    for (int i = 0; i < 5; ++i) Step();
    // Health enough that the level is never won: a win reloads the scene under the bench.
    if (PlanetHealth* planet = PlanetHealth::Instance.get()) {
      planet->maxHealth = LargeNumber(1e300);
      planet->currentHealth = LargeNumber(1e300);
    }
    const std::vector<ShipsOnPlatform*> platforms = engine_->FindObjectsOfType<ShipsOnPlatform>();
    // Empty once its object is gone, should the scene be reloaded after all.
    const Ref<ShipsOnPlatform> platform = platforms.empty() ? nullptr : platforms.front();
    if (!platform) {
      error_ = "the game scene has no launch platform";
      return;
    }
    // Half a second apart, so the turning rings spread them out.
    for (int i = 0; i < ships; ++i) {
      if (!platform) {
        error_ = "the launch platform went away while the fleet was launched";
        return;
      }
      platform->LaunchSavedShips(i % 12);
      for (int f = 0; f < 30; ++f) Step();
    }
    if (Roster() < static_cast<size_t>(ships)) {
      error_ = "the ships did not reach their orbits";
      return;
    }
    // Effects in steady flight.
    for (int i = 0; i < 120; ++i) Step();
  }
  ~GameSceneBench() {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(data_, ec);
  }

  const std::string& error() const { return error_; }

  void Step() {
    SDL_PumpEvents();
    engine_->Step();
  }
  size_t Roster() const {
    ShipManager* m = ShipManager::Instance.get();
    return m != nullptr ? m->ShipsInOrbit.size() : 0;
  }
  void Draw() {
    Screen::Get().renderer->Render(*engine_, kWidth, kHeight);
    glFinish();
  }
  void Present() { Screen::Get().window.Present(); }
  const frontend::RenderStats& stats() const { return Screen::Get().renderer->stats(); }

 private:
  std::filesystem::path data_;
  std::unique_ptr<Engine> engine_;
  std::string error_;
};

void Report(benchmark::State& state, const GameSceneBench& bench) {
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["meshes"] = bench.stats().meshes;
  state.counters["particles"] = bench.stats().particles;
  state.counters["lines"] = bench.stats().lines;
  state.counters["glyphs"] = bench.stats().glyphs;
}

// A whole frame as the window plays it: the step, the drawing and the swap.
void BM_GameSceneFrame(benchmark::State& state) {
  GameSceneBench bench(static_cast<int>(state.range(0)));
  if (!bench.error().empty()) return state.SkipWithError(bench.error().c_str());
  for (auto _ : state) {
    bench.Step();
    bench.Draw();
    bench.Present();
  }
  Report(state, bench);
}

// The engine's and the game's frame alone.
void BM_GameSceneStepOnly(benchmark::State& state) {
  GameSceneBench bench(static_cast<int>(state.range(0)));
  if (!bench.error().empty()) return state.SkipWithError(bench.error().c_str());
  for (auto _ : state) bench.Step();
  bench.Draw();
  Report(state, bench);
}

// Drawing one frame again and again until the GL work is done.
void BM_GameSceneDrawOnly(benchmark::State& state) {
  GameSceneBench bench(static_cast<int>(state.range(0)));
  if (!bench.error().empty()) return state.SkipWithError(bench.error().c_str());
  for (auto _ : state) bench.Draw();
  Report(state, bench);
}

// One more drawing with every pass timed on its own (the passes wait for each other).
void BM_GameSceneDrawPasses(benchmark::State& state) {
  GameSceneBench bench(static_cast<int>(state.range(0)));
  if (!bench.error().empty()) return state.SkipWithError(bench.error().c_str());
  Screen::Get().renderer->set_profile(true);
  frontend::RenderStats sum;
  for (auto _ : state) {
    bench.Draw();
    const frontend::RenderStats& st = bench.stats();
    sum.opaque_ms += st.opaque_ms;
    sum.transparent_ms += st.transparent_ms;
    sum.lines_ms += st.lines_ms;
    sum.particles_ms += st.particles_ms;
    sum.ui_ms += st.ui_ms;
  }
  Screen::Get().renderer->set_profile(false);
  const double n = static_cast<double>(state.iterations());
  state.counters["opaque_ms"] = sum.opaque_ms / n;
  state.counters["transp_ms"] = sum.transparent_ms / n;
  state.counters["lines_ms"] = sum.lines_ms / n;
  state.counters["partic_ms"] = sum.particles_ms / n;
  state.counters["ui_ms"] = sum.ui_ms / n;
}

BENCHMARK(BM_GameSceneFrame)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GameSceneStepOnly)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GameSceneDrawOnly)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GameSceneDrawPasses)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace valdrek
