#include "game/weapons/missile.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/pool/template_pool.h"
#include "game/core/economy/currency_data.h"
#include "game/planet/planet_health.h"
#include "game/weapons/missile_launcher.h"
#include "tests/game/weapons/weapons_world.h"

namespace valdrek {
namespace {

using testing::PoolNamed;

// Far from the planet: nothing to touch.
constexpr Vector3 kFar{200, 0, 0};

bool Finite(Vector3 v) {
  // This rejects NaN and infinity, which a division by a zero frame time would leave in a
  // position.
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class MissileTest : public testing::WeaponsWorldTest {
 protected:
  // A missile at `at` facing +z, homing on a marker at `markerAt` (none: no target).
  Missile& Launch(Vector3 at, const Vector3* markerAt) {
    MissileLauncher* launcher = world_.Find<MissileLauncher>();
    GameObject& clone =
        PoolNamed(world_, "Missile").Spawn(at, math::Identity(), &launcher->transform());
    Missile& m = *clone.GetComponent<Missile>();
    // Without a marker launchMissile is not called, so the missile has no target to come near and
    // only a contact or its lifetime can end it.
    if (markerAt != nullptr) {
      GameObject& marker = PoolNamed(world_, "MissileMarker")
                               .Spawn(*markerAt, math::Identity(), &launcher->transform());
      m.launchMissile(marker.transform());
    }
    return m;
  }
  LargeNumber coins() { return CurrencyData::Instance->Coins; }
};

struct DetonationCase {
  float distance;
  bool goesOff;
  // Becomes part of the test's name, where GoogleTest accepts no decimal point; hence "At1p9" for
  // 1.9.
  const char* name;
};

class MissileDetonationTest : public MissileTest,
                              public ::testing::WithParamInterface<DetonationCase> {};

TEST_P(MissileDetonationTest, GoesOffWithinTheSquaredDetonationDistance) {
  const Vector3 markerAt = kFar + Vector3(GetParam().distance, 0, 0);
  Missile& m = Launch(kFar, &markerAt);
  // The limit is compared with the squared distance, so 4 means 2 units: 1.9 squared is 3.61 and
  // goes off, 2.1 squared is 4.41 and does not.
  m.detonationDistance = 4;
  m.velocity = 0;  // it stays where it is, so the test sees the distance it was given
  world_.Step();
  EXPECT_EQ(m.isHit, GetParam().goesOff);
}

INSTANTIATE_TEST_SUITE_P(Distances, MissileDetonationTest,
                         ::testing::Values(DetonationCase{1.9f, true, "At1p9"},
                                           DetonationCase{2.1f, false, "At2p1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissileTest, AMissileThatMeetsNothingGoesOffAtTheEndOfItsLifeAndStillPays) {
  Missile& m = Launch(kFar, nullptr);  // facing +z, away from everything
  const LargeNumber health = PlanetHealth::Instance->currentHealth;
  const LargeNumber before = coins();
  // Stops three frames before the end of the life; the 0.1 s step further down then crosses it.
  world_.StepSeconds(m.lifeTime - 0.05);
  EXPECT_FALSE(m.isHit);
  EXPECT_EQ(coins(), before);
  world_.StepSeconds(0.1);
  EXPECT_TRUE(m.isHit);
  EXPECT_NE(coins(), before);
  EXPECT_EQ(PlanetHealth::Instance->currentHealth, health) << "no contact, no damage";
  EXPECT_GE(PoolNamed(world_, "MissileExplosion").ActiveCount(), 1);
}

TEST_F(MissileTest, AContactOnThePlanetDamagesItAndPaysOnce) {
  const Vector3 markerAt{0, 0, 0};
  Missile& m = Launch(Vector3(0, 0, -15), &markerAt);
  // A limit of 0 keeps nearness to the marker from ending the flight, so isHit has to come from
  // touching something on the way to the planet's centre.
  m.detonationDistance = 0;
  const LargeNumber health = PlanetHealth::Instance->currentHealth;
  const LargeNumber before = coins();
  ASSERT_TRUE(world_.StepUntil([&] { return m.isHit; }, 120));
  EXPECT_TRUE(m.hitObject);
  EXPECT_NE(coins(), before);
  // Ten frames are more than the short wait between going off and returning to the pool.
  world_.Step(10);
  EXPECT_EQ(PoolNamed(world_, "Missile").ActiveCount(), 0);
  // A body contact costs the planet health; a piece contact knocks the piece off instead.
  if (m.hitObject->layer() == 8) {
    EXPECT_NE(PlanetHealth::Instance->currentHealth, health);
  } else {
    EXPECT_FALSE(m.hitObject->activeSelf());
  }
}

TEST_F(MissileTest, AFrameOfNoDurationKeepsTheLastEstimateAndPlayResumes) {
  const Vector3 markerAt = kFar + Vector3(0, 0, 40);
  Missile& m = Launch(kFar, &markerAt);
  world_.Step(3);
  Transform& marker = *m.target;
  // Half a unit in one frame gives the marker some speed, so the estimate compared later comes
  // from a moving target.
  marker.set_position(marker.position() + Vector3(0.5f, 0, 0));  // the marker moves a little
  world_.Step();
  const Vector3 estimate = m.targetVelocityEstimate();
  const Vector3 at = m.transform().position();
  // With a time scale of 0 the frames still run but last no time, so a speed cannot be worked out
  // as distance over time.
  Time::set_timeScale(0);
  world_.Step(5);
  EXPECT_TRUE(Finite(m.transform().position()));
  EXPECT_EQ(m.transform().position(), at) << "nothing moves while time stands still";
  EXPECT_EQ(m.targetVelocityEstimate(), estimate);
  Time::set_timeScale(1);
  world_.Step();
  EXPECT_TRUE(Finite(m.transform().position()));
  // More than 0.1 units in a single frame shows that the missile is flying again and did not just
  // twitch.
  EXPECT_GT(math::Distance(m.transform().position(), at), 0.1f);
  EXPECT_TRUE(world_.StepUntil([&] { return m.isHit; }, 300)) << "it reaches its marker";
}

TEST_F(MissileTest, AMissileFlyingAtAStillMarkerAimsStraightAtItFromItsSecondFrame) {
  const Vector3 markerAt = kFar + Vector3(20, 10, 30);
  Missile& m = Launch(kFar, &markerAt);  // facing +z, the marker off to one side
  world_.Step();  // the first frame has no earlier marker position to compare
  for (int frame = 2; frame <= 20; ++frame) {
    SCOPED_TRACE(frame);
    const Vector3 forward = m.transform().forward();
    const Vector3 toMarker = math::Normalized(markerAt - m.transform().position());
    world_.Step();
    ASSERT_FALSE(m.isHit);
    // A still marker has no speed to lead, so the aim is the marker itself ...
    EXPECT_EQ(m.targetVelocityEstimate(), Vector3(0, 0, 0));
    // ... and the missile turns toward it, closing the angle frame by frame.
    EXPECT_GT(glm::dot(m.transform().forward(), toMarker), glm::dot(forward, toMarker));
  }
}

TEST_F(MissileTest, AMissileWaitingToLeaveDoesNotTakeBackAMarkerSpawnedAgainForAnother) {
  // The marker lies exactly where the missile starts, so the distance is 0 and it goes off in the
  // first frame.
  const Vector3 here = kFar;
  Missile& first = Launch(kFar, &here);
  first.detonationDistance = 4;
  world_.Step();
  ASSERT_TRUE(first.isHit);
  ASSERT_EQ(PoolNamed(world_, "MissileMarker").ActiveCount(), 0);
  // A new launch reuses the marker clone while the first missile still waits.
  const Vector3 there = kFar + Vector3(0, 50, 0);
  Missile& second = Launch(kFar + Vector3(0, 30, 0), &there);
  // The first missile is still out of its pool, so the second must be another clone; otherwise the
  // test would not have two owners for one marker.
  ASSERT_NE(&second, &first);
  // If the first missile still gave back its old marker in this frame, the second would lose its
  // target and the count would drop to 0.
  world_.Step();
  EXPECT_EQ(PoolNamed(world_, "MissileMarker").ActiveCount(), 1);
  EXPECT_TRUE(second.target->gameObject().activeSelf());
}

TEST_F(MissileTest, TwoContactsBeforeLeavingGoOffTwice) {
  // A piece and a body-layer block touching where the missile passes.
  auto block = [&](const char* name, int layer, Vector3 at) {
    GameObject& go = world_.engine().CreateGameObject(name);
    go.set_layer(layer);
    go.transform().set_position(at);
    go.AddComponent<BoxCollider>().size = Vector3(1, 1, 1);
  };
  // With half extents of 0.5, the blocks span y from -0.2 to 0.8 and from -0.8 to 0.2. Both cover
  // the flight line at y = 0 and both front faces lie at z = 2.5, so the missile reaches them
  // together.
  block("TestPiece", 6, kFar + Vector3(0, 0.3f, 3));
  block("TestBody", 8, kFar + Vector3(0, -0.3f, 3));
  Missile& m = Launch(kFar, nullptr);
  m.velocity = 30;  // half a unit per frame: the trigger cannot step over the blocks
  const LargeNumber before = coins();
  ASSERT_TRUE(world_.StepUntil([&] { return m.isHit; }, 60));
  EXPECT_NE(coins(), before);
  EXPECT_EQ(PoolNamed(world_, "MissileExplosion").ActiveCount(), 2)
      << "one explosion, one hit and one income per contact";
}

}  // namespace
}  // namespace valdrek
