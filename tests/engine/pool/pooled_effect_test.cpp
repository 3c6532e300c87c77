// A pooled particle effect that returns itself when its system stops: the pool, the
// particle stop report and the clone's reuse working together.
#include <memory>

#include <gtest/gtest.h>

#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/register_particle_types.h"
#include "engine/pool/register_pool_types.h"
#include "engine/pool/template_pool.h"

namespace valdrek {
namespace {

struct ReturnWhenStopped : Component {
  int returns = 0;
  void OnParticleSystemStopped() override {
    ++returns;
    TemplatePool::Despawn(gameObject());
  }
};

TEST(PooledEffectTest, EffectReturnsWhenItsSystemStopsAndReplaysOnTheNextSpawn) {
  RegisterPoolTypes();
  RegisterParticleTypes();
  RegisterComponent<ReturnWhenStopped>("PooledEffectTestReturn");
  EngineConfig config;
  config.frame_time = 0.125;
  Engine engine(config);

  auto tmpl = std::make_unique<GameObject>("Burst");
  auto& ps = tmpl->AddComponent<ParticleSystem>();
  ps.looping = false;
  ps.duration = 0.25f;
  ps.startLifetime = 0.5f;
  ps.burstCount = 3;
  ps.emissionRate = 0;
  ps.stopActionCallback = true;
  tmpl->AddComponent<ReturnWhenStopped>();
  GameObject& holder = engine.CreateGameObject("Pools");
  auto& pool = holder.AddComponent<TemplatePool>();
  pool.prefab = tmpl.get();

  for (int use = 1; use <= 2; ++use) {
    SCOPED_TRACE(use);
    GameObject& fx = pool.Spawn({0, 0, 0}, math::Identity(), nullptr);
    auto* system = fx.GetComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 3);
    engine.Run(3);
    EXPECT_TRUE(pool.IsSpawned(fx));
    engine.Step();  // the particles die at 0.5 s: the stop report returns the clone
    EXPECT_FALSE(pool.IsSpawned(fx));
    EXPECT_FALSE(fx.activeSelf());
    EXPECT_EQ(fx.GetComponent<ReturnWhenStopped>()->returns, use);
  }
  EXPECT_EQ(pool.InactiveCount(), 1);
}

}  // namespace
}  // namespace valdrek
