// One game frame with ships in orbit over a level planet, each firing its own weapon type in
// bursts (ship i carries the weapon of level i % 12), timed after a warm-up long enough that
// shots, beams, bolts, flames, impacts and sounds are in steady flight. The ships start their
// cycles a few frames apart, as ships reaching their rings one after the other do.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/content_library.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/pool/template_pool.h"
#include "engine/register_engine_types.h"
#include "game/planet/planet_health.h"
#include "game/register_game_types.h"
#include "game/weapons/weapon_fire.h"

namespace valdrek {
namespace {

namespace fs = std::filesystem;

class FiringScene {
 public:
  explicit FiringScene(int ships) {
    dir_ = fs::temp_directory_path() / ("valdrek-weapons-bench-" + std::to_string(ships));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    RegisterEngineTypes();
    RegisterGameTypes();
    EngineConfig config;
    config.data_dir = dir_;
    config.seed = 7;
    engine_ = std::make_unique<Engine>(config);
    ContentLibrary& content = engine_->Get<ContentLibrary>();
    content.SetRoot(VALDREK_CONTENT_DIR);
    ok_ = engine_->LoadScene(content.BuildIndexOf("game"));
    if (!ok_) return;
    engine_->Run(2);
    // A planet that outlasts the run: a won level would reload the scene without the ships.
    if (PlanetHealth* health = PlanetHealth::Instance.get())
      health->currentHealth = LargeNumber::FromParts(1, 40);
    Transform* pools = nullptr;
    engine_->ForEachObject([&](GameObject& go) {
      if (go.name() == "Pools") pools = &go.transform();
    });
    ok_ = pools != nullptr;
    if (!ok_) return;
    // Shells of ships around the planet, noses at its centre.
    const float golden = 3.14159265f * (3 - std::sqrt(5.0f));
    for (int i = 0; i < ships; ++i) {
      const float y = 1 - 2 * (static_cast<float>(i) + 0.5f) / static_cast<float>(ships);
      const float r = std::sqrt(std::max(0.0f, 1 - y * y));
      const float a = golden * static_cast<float>(i);
      const float radius = 8.0f + 4.0f * static_cast<float>(i % 3);
      const Vector3 at = radius * Vector3(r * std::cos(a), y, r * std::sin(a));
      Transform* pool = pools->Find("Ship" + std::to_string(i % 12));
      if (pool == nullptr) {
        ok_ = false;
        return;
      }
      GameObject& ship =
          pool->GetComponent<TemplatePool>()->Spawn(at, math::LookRotation(-at), nullptr);
      fire_.emplace_back(ship.GetComponent<WeaponFire>());
    }
    // Warm-up: the cycles start over three seconds, then six more seconds of fire.
    for (int frame = 0; frame < 9 * 60; ++frame) {
      for (size_t i = 0; i < fire_.size(); ++i)
        if (frame == static_cast<int>((i * 7) % 180) && fire_[i]) fire_[i]->StartAutoFire();
      engine_->Step();
    }
  }
  ~FiringScene() {
    engine_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  bool ok() const { return ok_; }
  // Every ship still out and firing its cycle.
  bool allFiring() const {
    for (const Ref<WeaponFire>& f : fire_)
      if (!f || !f->autoFireStarted) return false;
    return true;
  }
  void Frame() { engine_->Step(); }

 private:
  fs::path dir_;
  std::unique_ptr<Engine> engine_;
  std::vector<Ref<WeaponFire>> fire_;
  bool ok_ = false;
};

void BM_FiringFrame(benchmark::State& state) {
  FiringScene scene(static_cast<int>(state.range(0)));
  if (!scene.ok()) {
    state.SkipWithError("the game scene did not load");
    return;
  }
  for (auto _ : state) scene.Frame();
  if (!scene.allFiring()) state.SkipWithError("ships stopped firing during the run");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// A whole burst cycle (3 s) is 180 frames; timing several cycles evens out the mix.
BENCHMARK(BM_FiringFrame)
    ->Arg(12)
    ->Arg(60)
    ->Arg(200)
    ->Iterations(720)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace valdrek
