// The window's cost: frames of the game scene drawn by the frontend (Xvfb and Mesa's
// software OpenGL in CI), split into the whole frame, the engine's step alone and the
// drawing alone, so the figures show where a frame's time goes.
//
// The fleet is placed by hand: `ships` ship templates on circles around the planet, each
// with a beam (a line renderer from the ship to the planet) and an impact effect (a
// particle system where the beam meets the planet), as many as the ships that fire.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <SDL.h>
#include <epoxy/gl.h>

#include "app/frontend/gl_renderer.h"
#include "app/frontend/window.h"
#include "engine/content/content_library.h"
#include "engine/content/instantiate.h"
#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/register_engine_types.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "game/register_game_types.h"

namespace valdrek {
namespace {

constexpr int kWidth = 540, kHeight = 960;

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
    std::string error;
    if (!window_.Open(kWidth, kHeight, error)) {
      error_ = "no window: " + error;
      return;
    }
    renderer_ = std::make_unique<frontend::GlRenderer>(VALDREK_CONTENT_DIR);
    ContentLibrary& content = engine_->Get<ContentLibrary>();
    if (!content.SetRoot(VALDREK_CONTENT_DIR) ||
        !engine_->LoadScene(content.BuildIndexOf("game"))) {
      error_ = "the game scene did not load";
      return;
    }
    beam_.color = {0.5f, 0.9f, 1.0f, 0.8f};
    for (int i = 0; i < ships; ++i) AddShip(content, i);
    // Effects in steady flight.
    for (int i = 0; i < 120; ++i) Step();
  }
  ~GameSceneBench() {
    renderer_.reset();
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(data_, ec);
  }

  const std::string& error() const { return error_; }

  void Step() {
    SDL_PumpEvents();
    engine_->Step();
    const float t = engine_->clock().time();
    for (size_t i = 0; i < beams_.size(); ++i) {
      // Beams sweep a little over the surface, as a turning ship's would.
      LineRenderer* line = beams_[i];
      const Vector3 from = line->transform().position();
      const Vector3 to =
          glm::normalize(-from + Vector3(std::sin(t + i), std::cos(t * 0.7f + i), 0)) * 3.5f;
      line->SetPositions({from, from + (to - from) * 0.5f, to});
      line->material().mainTextureOffset.x = -t * 2.0f;
    }
  }
  void Draw() {
    renderer_->Render(*engine_, kWidth, kHeight);
    glFinish();
  }
  void Present() { window_.Present(); }
  const frontend::RenderStats& stats() const { return renderer_->stats(); }

 private:
  void AddShip(ContentLibrary& content, int i) {
    GameObject* tpl = content.LoadPrefab("prefabs/ships/ship_" + std::to_string(i % 12));
    if (tpl == nullptr) return;
    const float ring = 7.0f + static_cast<float>(i % 3) * 1.4f;
    const float a = static_cast<float>(i) * 2.39996f;
    const Vector3 at{ring * std::cos(a), ring * std::sin(a) * 0.35f, ring * std::sin(a)};
    GameObject& ship = Instantiate(*tpl, at, math::Identity(), nullptr);
    LineRenderer& line = ship.AddComponent<LineRenderer>();
    line.startWidth = 0.25f;
    line.endWidth = 0.1f;
    line.sharedMaterials = {Ref<Material>(&beam_)};
    beams_.push_back(&line);
    GameObject& impact = engine_->CreateGameObject("Impact", &ship.transform());
    impact.transform().set_position(glm::normalize(at) * 3.6f);
    ParticleSystem& ps = impact.AddComponent<ParticleSystem>();
    ps.startLifetime = 0.5f;
    ps.startSpeed = 2.0f;
    ps.emissionRate = 60.0f;
    ps.maxParticles = 60;
    ps.Play();
  }

  std::filesystem::path data_;
  std::unique_ptr<Engine> engine_;
  frontend::Window window_;
  std::unique_ptr<frontend::GlRenderer> renderer_;
  Material beam_{"beam"};
  std::vector<LineRenderer*> beams_;
  std::string error_;
};

void Report(benchmark::State& state, const GameSceneBench& bench) {
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["meshes"] = bench.stats().meshes;
  state.counters["particles"] = bench.stats().particles;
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

BENCHMARK(BM_GameSceneFrame)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GameSceneStepOnly)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GameSceneDrawOnly)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace valdrek
