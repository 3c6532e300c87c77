/*
 * Runs particle systems inside a real Engine, one fixed frame at a time, and checks when they
 * emit, stop, collide and send notices. MakeSystem configures a system before its object enters
 * the scene and puts a ParticleProbe beside it, which records the notices that object receives.
 * Frames last an eighth of a second, so the expected counts, positions and frame numbers can be
 * worked out by hand.
 */
#include "engine/particles/particle_system.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/particles/particle_service.h"
#include "engine/physics/box_collider.h"

namespace valdrek {
namespace {

// Listens to the notices a particle system sends to its own object.
struct ParticleProbe : Component {
  // Not owned. It must be set before the first collision notice, which reads events through it;
  // MakeSystem does this before the object joins the scene.
  ParticleSystem* system = nullptr;
  std::vector<int64_t> stopped_frames;
  std::vector<std::string> struck;
  std::vector<ParticleCollisionEvent> events;  // refilled at every report
  int event_total = 0;
  void OnParticleSystemStopped() override {
    // Storing the frame number lets a test check both how often the notice came and exactly when.
    stopped_frames.push_back(engine().clock().frameCount());
  }
  void OnParticleCollision(GameObject& other) override {
    struck.push_back(other.name());
    // The event list is replaced at each report, so the total is summed here to survive several of
    // them.
    event_total += system->GetCollisionEvents(other, events);
  }
};

// At this step a lifetime of 0.5 s is 4 frames and a duration of 1 s is 8.
EngineConfig EighthSecondFrames() {
  EngineConfig config;
  config.frame_time = 0.125;  // exact in binary: durations land on whole frames
  return config;
}

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystemTest() : engine_(EighthSecondFrames()) {}

  // A system at the origin facing +z, set up by `setup`, with a probe beside it.
  ParticleSystem& MakeSystem(const std::function<void(ParticleSystem&)>& setup) {
    // The order matters. The object is built outside the scene, because a system that plays on
    // awake emits its burst on entering it, and settings changed later would miss that burst.
    // Spread and rate are zeroed before `setup` runs, so a test gets just the emission it asks for
    // and can still override both. The returned reference stays valid after the move, which hands
    // over ownership and leaves the object where it is.
    auto go = std::make_unique<GameObject>("Emitter");
    auto& ps = go->AddComponent<ParticleSystem>();
    ps.spreadAngle = 0;
    ps.emissionRate = 0;
    setup(ps);
    go->AddComponent<ParticleProbe>().system = &ps;
    engine_.AddToScene(std::move(go));
    return ps;
  }
  // Works for systems made by MakeSystem; an object without a probe would mean dereferencing null.
  static ParticleProbe& Probe(ParticleSystem& ps) { return *ps.GetComponent<ParticleProbe>(); }

  Engine engine_;
};

// A system ends when both its duration is over and its last particle is dead. In the first row the
// particles die at frame 4 but the duration runs to 8; in the second the duration ends at 8 but
// the particles live until 1.5 / 0.125 = 12. The third row stops as well, without a report.
TEST_F(ParticleSystemTest, NonLoopingSystemStopsAndReportsOnceItsParticlesHaveDied) {
  struct Case {
    float duration, lifetime;
    bool callback;
    std::vector<int64_t> reports;
  };
  // Emission ends at the duration (frame 8); the system stops when the last particle dies.
  const Case cases[] = {
      {1.0f, 0.5f, true, {8}},
      {1.0f, 1.5f, true, {12}},
      {1.0f, 1.5f, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.duration << " s, particles " << c.lifetime << " s");
    ParticleSystem& ps = MakeSystem([&](ParticleSystem& s) {
      s.looping = false;
      s.duration = c.duration;
      s.startLifetime = c.lifetime;
      s.burstCount = 4;
      s.stopActionCallback = c.callback;
    });
    // No frame has run yet: entering the scene alone starts the system and releases the burst.
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 4);
    // The rows share one engine whose frame count keeps rising, so reports are measured from here.
    const int64_t start = engine_.clock().frameCount();
    engine_.Run(20);
    std::vector<int64_t> reports;
    for (int64_t f : Probe(ps).stopped_frames) reports.push_back(f - start);
    EXPECT_EQ(reports, c.reports);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0);
  }
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndTheSystemWhenTheLastParticleDies) {
  ParticleSystem& ps = MakeSystem([](ParticleSystem& s) {
    s.looping = true;
    s.startLifetime = 0.5f;
    s.emissionRate = 8;  // one particle per frame
    s.stopActionCallback = true;
  });
  engine_.Run(6);
  EXPECT_TRUE(ps.isEmitting());
  EXPECT_EQ(ps.particleCount(), 4);  // each lives 4 frames
  ps.Stop();
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying());
  // The last particle was emitted in frame 6 and lives 4 frames, so the system is still playing at
  // frame 9 and ends in frame 10.
  engine_.Run(3);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_TRUE(Probe(ps).stopped_frames.empty());
  engine_.Step();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(Probe(ps).stopped_frames, std::vector<int64_t>{10});

  // Stop with clearing ends it in the same frame; a looping system never ends by itself.
  ps.Play();
  engine_.Run(30);
  EXPECT_TRUE(ps.isPlaying());
  // Clearing removes the particles at once, but the notice arrives with the next step: frame 10,
  // plus 30, plus 1 is 41.
  ps.Stop(true);
  EXPECT_EQ(ps.particleCount(), 0);
  engine_.Step();
  EXPECT_EQ(Probe(ps).stopped_frames, (std::vector<int64_t>{10, 41}));
}

TEST_F(ParticleSystemTest, EmissionSwitchKeepsThePlayState) {
  ParticleSystem& ps = MakeSystem([](ParticleSystem& s) {
    s.emissionRate = 8;
    s.startLifetime = 10;
  });
  engine_.Run(2);
  // Two particles exist after two frames, and a lifetime of 10 s keeps them alive throughout. Five
  // frames without emission add none, and switching it back on adds one per frame again, without
  // making up for the pause.
  ps.SetEmission(false);
  engine_.Run(5);
  EXPECT_EQ(ps.particleCount(), 2);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());
  ps.SetEmission(true);
  engine_.Run(1);
  EXPECT_EQ(ps.particleCount(), 3);
}

TEST_F(ParticleSystemTest, ParticlesFlyStraightAlongTheEmittersForwardAxis) {
  // Playing on awake is off so that the emitter can be placed and turned before its burst leaves.
  ParticleSystem& ps = MakeSystem([](ParticleSystem& s) {
    s.playOnAwake = false;
    s.startSpeed = 4;
    s.burstCount = 1;
  });
  ps.transform().set_position({1, 0, 0});
  ps.transform().set_rotation(math::Euler(0, 90, 0));  // forward is +x
  EXPECT_FALSE(ps.isPlaying());
  ps.Play();
  // Two frames are 0.25 s, and at speed 4 that is one unit along +x from the start at x = 1.
  // Particle positions are thus in world space.
  engine_.Run(2);
  ASSERT_EQ(ps.particleCount(), 1);
  EXPECT_LT(glm::length(ps.particles()[0].position - Vector3(2, 0, 0)), 1e-5f);
  EXPECT_LT(glm::length(ps.particles()[0].velocity - Vector3(4, 0, 0)), 1e-5f);
}

TEST_F(ParticleSystemTest, SpreadIsDrawnFromTheSeededGenerator) {
  // Each call builds its own engine, so the generator starts afresh from the given seed and
  // nothing carries over from an earlier call.
  auto positions = [](uint32_t seed) {
    EngineConfig config = EighthSecondFrames();
    config.seed = seed;
    Engine engine(config);
    auto go = std::make_unique<GameObject>("Spray");
    auto& ps = go->AddComponent<ParticleSystem>();
    ps.spreadAngle = 30;
    ps.burstCount = 5;
    engine.AddToScene(std::move(go));
    engine.Run(4);
    std::vector<float> out;
    // The z part of a unit vector is the cosine of its angle to +z, so within 30 degrees it is at
    // least about 0.866.
    for (const auto& p : ps.particles()) {
      // Inside the 30 degree cone around +z.
      EXPECT_GE(glm::normalize(p.velocity).z, std::cos(glm::radians(30.0f)) - 1e-5f);
      out.push_back(p.position.x);
      out.push_back(p.position.y);
    }
    return out;
  };
  // The same seed must reproduce the positions exactly, not approximately, and another seed must
  // change them.
  EXPECT_EQ(positions(7), positions(7));
  EXPECT_NE(positions(7), positions(8));
}

TEST_F(ParticleSystemTest, WithoutAHookParticlesStrikeThePhysicsCollidersOnTheirLayers) {
  GameObject& wall = engine_.CreateGameObject("Wall");
  wall.set_layer(3);
  wall.transform().set_position(Vector3(0, 0, 5.5f));
  wall.AddComponent<BoxCollider>().size = Vector3(4, 4, 1);  // its face at z = 5
  ParticleSystem& ps = MakeSystem([&](ParticleSystem& s) {
    s.startSpeed = 10;
    s.startLifetime = 10;
    s.burstCount = 3;
    s.spreadAngle = 0;
    s.collisionEnabled = true;
    s.collidesWithLayers = 1 << 3;
    s.sendCollisionMessages = true;
  });
  // At speed 10 a particle covers 1.25 per frame and reaches the face at z = 5 in frame 4. All
  // three fly the same path, so the wall causes a single notice that holds three events, and the
  // hits remove the particles.
  engine_.Run(4);
  ParticleProbe& probe = Probe(ps);
  ASSERT_EQ(probe.struck.size(), 1u);
  EXPECT_EQ(probe.struck[0], "Wall");
  ASSERT_EQ(probe.events.size(), 3u);
  for (const auto& e : probe.events) {
    EXPECT_NEAR(e.intersection.z, 5, 1e-4f);
    EXPECT_NEAR(e.normal.z, -1, 1e-4f);
  }
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, CollisionHookKillsParticlesAndReportsEvents) {
  GameObject& wall = engine_.CreateGameObject("Wall");
  wall.set_layer(3);
  int queries = 0;
  // A wall across z = 5 on the wall's layer.
  engine_.Get<ParticleService>().SetCollisionQuery(
      [&](Vector3 from, Vector3 to, int mask) -> std::optional<ParticleHit> {
        ++queries;
        // A hit needs the right layer and a step that crosses the wall. Ending exactly on z = 5
        // counts, while starting there does not, so one crossing cannot be reported twice.
        if ((mask & (1 << wall.layer())) == 0 || !(from.z < 5 && to.z >= 5)) return std::nullopt;
        const float t = (5 - from.z) / (to.z - from.z);
        return ParticleHit{&wall, from + (to - from) * t, {0, 0, -1}};
      });
  struct Case {
    int mask;
    bool messages;
    int reports;  // collision notices
  };
  // The second row shows that switching messages off silences the notice alone: particles still
  // die and events can still be read. In the third row the mask leaves out the wall's layer, so
  // the particles fly through.
  const Case cases[] = {{1 << 3, true, 1}, {1 << 3, false, 0}, {1 << 4, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask << " messages " << c.messages);
    ParticleSystem& ps = MakeSystem([&](ParticleSystem& s) {
      s.startSpeed = 10;  // 1.25 per frame: reaches z = 5 in frame 4
      s.startLifetime = 10;
      s.burstCount = 3;
      s.collisionEnabled = true;
      s.collidesWithLayers = c.mask;
      s.sendCollisionMessages = c.messages;
    });
    // Three frames bring the particles to z = 3.75, just short of the wall.
    engine_.Run(3);
    EXPECT_EQ(ps.particleCount(), 3);
    engine_.Step();
    ParticleProbe& probe = Probe(ps);
    const bool hits = (c.mask & (1 << 3)) != 0;
    EXPECT_EQ(ps.particleCount(), hits ? 0 : 3);
    EXPECT_EQ(static_cast<int>(probe.struck.size()), c.reports);
    if (c.reports > 0) {
      EXPECT_EQ(probe.struck[0], "Wall");
      EXPECT_EQ(probe.event_total, 3);
      ASSERT_EQ(probe.events.size(), 3u);
      for (const auto& e : probe.events) {
        EXPECT_LT(glm::length(e.intersection - Vector3(0, 0, 5)), 1e-5f);
        EXPECT_EQ(e.normal, Vector3(0, 0, -1));
        EXPECT_EQ(e.velocity, Vector3(0, 0, 10));
        EXPECT_EQ(e.colliderObject.get(), &wall);
      }
    }
    // Events of a frame are readable until the next simulation, for that object only.
    std::vector<ParticleCollisionEvent> read{ParticleCollisionEvent{}};
    // `read` starts with a leftover entry, so the checks also show that the call replaces the
    // list's contents, leaving it empty when there is nothing to report.
    EXPECT_EQ(ps.GetCollisionEvents(wall, read), hits ? 3 : 0);
    EXPECT_EQ(ps.GetCollisionEvents(ps.gameObject(), read), 0);
    EXPECT_TRUE(read.empty());
    engine_.Step();
    EXPECT_EQ(ps.GetCollisionEvents(wall, read), 0);
    // The old system is removed and a frame run before the next row, so its particles do not mix
    // with the new ones.
    engine_.Destroy(ps.gameObject());
    engine_.Step();
  }
  // Guards against an empty success: the row with no hits would pass even if the hook were not
  // called.
  EXPECT_GT(queries, 0);
}

// Deactivating removes the particles at once and sends no stop notice, although the callback is
// enabled. Activating starts over from time 0 with a fresh burst, before any frame runs.
TEST_F(ParticleSystemTest, DeactivationClearsSilentlyAndActivationReplays) {
  ParticleSystem& ps = MakeSystem([](ParticleSystem& s) {
    s.burstCount = 2;
    s.startLifetime = 10;
    s.stopActionCallback = true;
  });
  engine_.Run(2);
  ps.gameObject().SetActive(false);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0);
  engine_.Run(2);
  EXPECT_TRUE(Probe(ps).stopped_frames.empty());
  ps.gameObject().SetActive(true);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 2);
  EXPECT_FLOAT_EQ(ps.time(), 0);
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesTheSimulation) {
  ParticleSystem& ps = MakeSystem([](ParticleSystem& s) {
    s.looping = false;
    s.duration = 0.25f;
    s.burstCount = 1;
    s.startLifetime = 0.25f;
    s.startSpeed = 8;
    s.stopActionCallback = true;
  });
  engine_.Step();
  // The first frame moved the particle 8 * 0.125 = 1 unit. With the time scale at 0 frames are
  // still counted but no time passes, so after ten of them the next real frame completes the 0.25
  // s and the notice carries frame 1 + 10 + 1 = 12.
  engine_.clock().set_timeScale(0);
  engine_.Run(10);
  ASSERT_EQ(ps.particleCount(), 1);
  EXPECT_FLOAT_EQ(ps.particles()[0].position.z, 1);
  EXPECT_TRUE(ps.isPlaying());
  engine_.clock().set_timeScale(1);
  engine_.Step();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(Probe(ps).stopped_frames, std::vector<int64_t>{12});
}

}  // namespace
}  // namespace valdrek
