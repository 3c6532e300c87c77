#include "game/core/feedback/despawn_timer.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/pool/template_pool.h"
#include "game/core/feedback/debris.h"
#include "game/core/feedback/particle_despawn.h"
#include "tests/game/core/core_world.h"

namespace valdrek::gamecore_test {
namespace {

using testing::TestWorld;
using testing::TestWorldOptions;

// Pooled effects at 100 frames per second.
class DespawnTimerTest : public ::testing::Test {
 protected:
  DespawnTimerTest() {
    TestWorldOptions options;
    options.frame_time = 0.01;
    world_ = content_.MakeWorld(options);
  }
  ~DespawnTimerTest() override { world_.reset(); }

  // A pool whose template carries a DespawnTimer with these settings.
  TemplatePool& TimerPool(float delay, bool dont_auto) {
    auto tmpl = std::make_unique<GameObject>("Effect");
    auto& timer = tmpl->AddComponent<DespawnTimer>();
    timer.delayDespawn = delay;
    timer.dontAutoDespawn = dont_auto;
    return Pool(std::move(tmpl));
  }
  TemplatePool& Pool(std::unique_ptr<GameObject> tmpl) {
    auto& pool = world_->engine().CreateGameObject("Pool").AddComponent<TemplatePool>();
    pool.prefab = tmpl.get();
    templates_.push_back(std::move(tmpl));
    return pool;
  }
  static GameObject& Spawn(TemplatePool& pool) { return pool.Spawn({0, 0, 0}, math::Identity()); }
  // Frames until `clone` is back in its pool (-1: not within `max`).
  int FramesUntilReturned(GameObject& clone, int max = 2000) {
    for (int frame = 1; frame <= max; ++frame) {
      world_->Step();
      if (!clone.activeSelf()) return frame;
    }
    return -1;
  }

  CoreContent content_;
  std::vector<std::unique_ptr<GameObject>> templates_;
  std::unique_ptr<TestWorld> world_;
};

TEST_F(DespawnTimerTest, ASpawnReturnsAfterTheDelay) {
  struct Case {
    float delay;
    int frames;
  };
  const Case cases[] = {{0.05f, 5}, {0.3f, 30}, {1.0f, 100}, {2.5f, 250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    TemplatePool& pool = TimerPool(c.delay, false);
    GameObject& fx = Spawn(pool);
    EXPECT_TRUE(fx.activeSelf());
    EXPECT_EQ(FramesUntilReturned(fx), c.frames);
    // Spawned again, it runs its own timer from the new spawn.
    world_->Step(7);
    GameObject& again = Spawn(pool);
    EXPECT_EQ(&again, &fx);
    EXPECT_EQ(FramesUntilReturned(again), c.frames);
  }
}

TEST_F(DespawnTimerTest, DefaultDelayIsFiveHundredths) {
  DespawnTimer timer;
  EXPECT_EQ(timer.delayDespawn, 0.05f);
  EXPECT_FALSE(timer.dontAutoDespawn);
}

TEST_F(DespawnTimerTest, AZeroDelayReturnsWithinTheSpawn) {
  TemplatePool& pool = TimerPool(0, false);
  GameObject& fx = Spawn(pool);
  EXPECT_FALSE(fx.activeSelf());
  EXPECT_EQ(pool.ActiveCount(), 0);
}

TEST_F(DespawnTimerTest, NoAutoDespawnStaysOutUntilAsked) {
  TemplatePool& pool = TimerPool(0.2f, true);
  GameObject& beam = Spawn(pool);
  world_->Step(1000);
  EXPECT_TRUE(beam.activeSelf());
  beam.GetComponent<DespawnTimer>()->despawn();
  EXPECT_EQ(FramesUntilReturned(beam), 20);
}

TEST_F(DespawnTimerTest, DespawnWhileTheSpawnReturnIsPendingKeepsTheEarlierReturn) {
  struct Case {
    float later_delay;  // set at 0.2 s, then despawn() is called
    int frames;         // from the spawn to the return
  };
  // The spawn asked for 0.5 s: a longer second request changes nothing, a shorter one
  // brings the return forward.
  const Case cases[] = {{1.0f, 50}, {0.3f, 50}, {0.1f, 30}, {0.0f, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.later_delay);
    TemplatePool& pool = TimerPool(0.5f, false);
    GameObject& fx = Spawn(pool);
    world_->Step(20);
    DespawnTimer& timer = *fx.GetComponent<DespawnTimer>();
    timer.delayDespawn = c.later_delay;
    timer.despawn();
    const int rest = fx.activeSelf() ? FramesUntilReturned(fx) : 0;
    EXPECT_EQ(20 + rest, c.frames);
  }
}

TEST_F(DespawnTimerTest, ParticleEffectReturnsWhenItsSystemStops) {
  auto tmpl = std::make_unique<GameObject>("Explosion");
  tmpl->AddComponent<ParticleDespawn>();
  TemplatePool& pool = Pool(std::move(tmpl));
  GameObject& fx = Spawn(pool);
  world_->Step(50);
  EXPECT_TRUE(fx.activeSelf());
  fx.GetComponent<ParticleDespawn>()->OnParticleSystemStopped();
  EXPECT_FALSE(fx.activeSelf());
  EXPECT_EQ(pool.InactiveCount(), 1);
}

// The whole chain with a real system: a one-shot emission of half a second whose particles
// live a quarter second ends, the stop reaches ParticleDespawn, the effect goes home.
TEST_F(DespawnTimerTest, ParticleEffectReturnsWhenARealSystemStops) {
  for (bool report : {true, false}) {
    SCOPED_TRACE(report ? "stop reported" : "stop not reported");
    auto tmpl = std::make_unique<GameObject>("Explosion");
    ParticleSystem& system = tmpl->AddComponent<ParticleSystem>();
    system.looping = false;
    system.duration = 0.5f;
    system.startLifetime = 0.25f;
    system.emissionRate = 20;
    system.stopActionCallback = report;
    tmpl->AddComponent<ParticleDespawn>();
    TemplatePool& pool = Pool(std::move(tmpl));
    GameObject& fx = Spawn(pool);
    world_->Step(10);
    ASSERT_GT(fx.GetComponent<ParticleSystem>()->particleCount(), 0);
    const int frames = FramesUntilReturned(fx, 200);
    if (!report) {
      // Without the stop report nothing sends it home.
      EXPECT_EQ(frames, -1);
      EXPECT_TRUE(fx.activeSelf());
      continue;
    }
    // Emission ends at 0.5 s, the last particle at 0.75 s (frame 75 at this fixture's 0.01 s
    // frames); the stop is reported at the end of the frame the last one dies in.
    EXPECT_GE(10 + frames, 75);
    EXPECT_LE(10 + frames, 76);
    EXPECT_EQ(pool.InactiveCount(), 1);
  }
}

TEST_F(DespawnTimerTest, DebrisReturnsFiveSecondsAfterItsCallWhenActive) {
  auto tmpl = std::make_unique<GameObject>("Debris");
  tmpl->AddComponent<Debris>();
  TemplatePool& pool = Pool(std::move(tmpl));
  GameObject& piece = Spawn(pool);
  piece.GetComponent<Debris>()->DelayedDespawn();
  EXPECT_EQ(FramesUntilReturned(piece), 500);

  // Not active in itself: the call does nothing.
  GameObject& other = Spawn(pool);
  other.SetActive(false);
  other.GetComponent<Debris>()->DelayedDespawn();
  other.SetActive(true);
  world_->Step(600);
  EXPECT_TRUE(other.activeSelf());
  EXPECT_TRUE(pool.IsSpawned(other));
}

}  // namespace
}  // namespace valdrek::gamecore_test
