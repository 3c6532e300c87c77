/*
 * Drives one ship's weapon controller through Fire, Stop, DespawnBeam and ApplyDamage and reads
 * the effects from pool counts, timer counts, sound counts, the error log and the planet's health.
 * A repeating type shoots inside Fire and then from a timer, so its tests count frames between
 * shots. A continuous type puts one child on each socket and holds a looping sound, so its tests
 * follow the clones from Fire to DespawnBeam. Two parameterised suites run the same checks over a
 * table of types. Counts are compared with a reading taken just before the action where the world
 * may already hold timers or sounds.
 */
#include "game/weapons/weapon_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/pool/template_pool.h"
#include "engine/timers/effect_timer.h"
#include "game/core/economy/weapon_upgrade_manager.h"
#include "game/planet/planet_health.h"
#include "game/weapons/ship.h"
#include "game/weapons/weapon_audio_manager.h"
#include "game/weapons/weapon_audio_object.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_type.h"
#include "tests/game/weapons/weapons_world.h"

namespace valdrek {
namespace {

using testing::ErrorCount;
using testing::PoolNamed;

// Turns mantissa and exponent into one double, so 2.5 with exponent 3 gives 2500. The result is
// rounded to double precision, which is why its users compare with a tolerance relative to the
// health.
double Value(const LargeNumber& n) {
  return n.mantissa() * std::pow(10.0, static_cast<double>(n.exponent()));
}

class WeaponControllerTest : public testing::WeaponsWorldTest {};

// The Vulcan's rate of 0.07 s is 4.2 frames at 60 frames a second, and a shot can only go on a
// whole frame, hence 5.
TEST_F(WeaponControllerTest, AVulcanFiresAtOnceAndThenOnEveryFifthFrame) {
  WeaponController& c = Ship(0);
  ASSERT_EQ(c.DefaultFXType, WeaponType::Vulcan);
  c.Fire();
  EXPECT_EQ(Out("VulcanProjectile"), 1);
  std::vector<int> shotFrames;
  for (int frame = 1; frame <= 15; ++frame) {
    // Read before the step, so a rise in the count marks this frame as a shot frame. This needs
    // the earlier shots to stay out for the whole loop, as a return in the same frame would hide a
    // new shot.
    const int before = Out("VulcanProjectile");
    world_.Step();
    if (Out("VulcanProjectile") > before) shotFrames.push_back(frame);
  }
  EXPECT_EQ(shotFrames, (std::vector<int>{5, 10, 15}));
  c.Stop();
  world_.Step(10);
  // One shot from Fire plus the three repeats; the ten frames after Stop would have held two more.
  EXPECT_EQ(Out("VulcanProjectile"), 4) << "no shot after the stop";
}

// curSocket names the socket of the next shot, not the last one. Fire shoots from 0 and moves it
// to 1, Stop leaves it there, and the second Fire shoots from 1 and wraps it to 0. The repeat
// after 0.2 s then uses 0 and moves it on to 1.
TEST_F(WeaponControllerTest, TwoSocketsAlternateAndABurstResumesAtTheNextSocket) {
  WeaponController& c = Ship(1);  // a Solo gun with two sockets
  ASSERT_EQ(c.TurretSocket.size(), 2u);
  c.Fire();
  EXPECT_EQ(c.curSocket, 1);
  c.Stop();
  c.Fire();  // the next burst starts at socket 1
  EXPECT_EQ(c.curSocket, 0);
  world_.StepSeconds(0.2);
  EXPECT_EQ(c.curSocket, 1);
  c.Stop();
}

TEST_F(WeaponControllerTest, EachShotLeavesItsSocketTiltedByAtMostOneDegree) {
  WeaponController& c = Ship(1);
  TemplatePool& shots = PoolNamed(world_, "SoloGunProjectile");
  for (int i = 0; i < 6; ++i) {
    // Bound before Fire, because Fire moves curSocket on and the index would then name the other
    // socket.
    Transform& socket = *c.TurretSocket[static_cast<size_t>(c.curSocket)];
    const int before = shots.ActiveCount();
    // No frame is stepped in this loop, so a shot is still at its spawn point when it is looked up
    // by position.
    c.Fire();
    c.Stop();
    ASSERT_EQ(shots.ActiveCount(), before + 1);
    // The newest shot sits one unit ahead of the socket that fired it.
    GameObject* newest = nullptr;
    for (auto* p : world_.engine().FindObjectsOfType<Transform>())
      if (shots.IsSpawned(p->gameObject()) &&
          math::Distance(p->position(), socket.position() + socket.forward()) < 1e-4f)
        newest = &p->gameObject();
    ASSERT_NE(newest, nullptr) << "shot " << i;
    // Multiplying by the inverse of the socket's rotation takes the aim out and leaves just the
    // tilt added to the shot.
    const Vector3 tilt =
        math::EulerAngles(newest->transform().rotation() * glm::inverse(socket.rotation()));
    for (int a = 0; a < 3; ++a) {
      // Maps an angle above 180 to its negative twin, so 359.5 counts as a tilt of -0.5 rather
      // than as a large one. The limit below has 0.0001 of slack for float rounding.
      float d = tilt[a] > 180 ? tilt[a] - 360 : tilt[a];
      EXPECT_LE(std::abs(d), 1.0001f) << "shot " << i << " axis " << a;
    }
  }
}

TEST_F(WeaponControllerTest, FireTwiceLeavesOneTimerAndStopEndsIt) {
  WeaponController& c = Ship(0);
  // The timer service is shared by the whole world, so the test compares with this count and not
  // with zero.
  const int base = world_.engine().Get<EffectTimer>().activeCount();
  c.Fire();
  c.Fire();
  // The second Fire finds the weapon firing. A second timer would give base + 2, and Stop, which
  // knows one timerID, has to bring the count back to base.
  EXPECT_EQ(world_.engine().Get<EffectTimer>().activeCount(), base + 1);
  c.Stop();
  // -1 is the idle value of timerID; other tests use it to ask whether the weapon is firing.
  EXPECT_EQ(c.timerID, -1);
  EXPECT_EQ(world_.engine().Get<EffectTimer>().activeCount(), base);
}

// A repeating type has a closing sound only for a burst that was running. The continuous types
// differ, as their own idle Stop test shows.
TEST_F(WeaponControllerTest, StopOnAnIdleRepeatingWeaponPlaysNothing) {
  WeaponController& c = Ship(0);
  const int sounds = Sounds();
  c.Stop();
  EXPECT_EQ(Sounds(), sounds);
  EXPECT_EQ(ErrorCount(world_), 0);
}

TEST_F(WeaponControllerTest, AControllerWithNoSocketFiresNothingAndSaysSoOncePerFire) {
  WeaponController& c = Ship(0);
  // Emptied before Fire, so neither the first shot nor a repeat has a socket to shoot from.
  c.TurretSocket.clear();
  c.Fire();
  // Half a second is 30 frames, time for six Vulcan repeats, yet the log must still hold the
  // single error from Fire.
  world_.StepSeconds(0.5);
  EXPECT_EQ(Out("VulcanProjectile"), 0);
  EXPECT_EQ(Out("VulcanMuzzle"), 0);
  ASSERT_EQ(ErrorCount(world_), 1);
  // The message has to name the ship, so that the faulty object can be found from the log alone.
  EXPECT_NE(world_.log().entries().back().message.find("Ship 0"), std::string::npos)
      << world_.log().entries().back().message;
  // There is no Stop in between: a further Fire reports again even so, and its 20 frames add
  // nothing beyond that one entry.
  c.Fire();
  world_.Step(20);
  EXPECT_EQ(ErrorCount(world_), 2);
  c.Stop();
  // Ending a weapon that never spawned anything must also work with an empty socket list.
  c.DespawnBeam();
}

TEST_F(WeaponControllerTest, ATypeOutsideTheTableFiresNothing) {
  WeaponController& c = Ship(0);
  // The cast gives a value that matches no weapon type, so Fire must fall through without starting
  // a timer, and Stop and DespawnBeam must accept it without logging an error.
  c.DefaultFXType = static_cast<WeaponType>(12);
  const int timers = world_.engine().Get<EffectTimer>().activeCount();
  c.Fire();
  world_.Step(10);
  EXPECT_EQ(world_.engine().Get<EffectTimer>().activeCount(), timers);
  EXPECT_EQ(Out("VulcanProjectile"), 0);
  c.Stop();
  c.DespawnBeam();
  EXPECT_EQ(ErrorCount(world_), 0);
}

TEST_F(WeaponControllerTest, ApplyDamageHandsTheHitOnWithTheShipsIndex) {
  WeaponController& c = Ship(4);
  PlanetHealth& health = *PlanetHealth::Instance;
  GameObject* body = nullptr;
  world_.engine().ForEachObject([&](GameObject& go) {
    // Layer 8 is the layer of the planet's body in these tests. Inactive objects are passed over,
    // and the last match is kept because the walk does not end early.
    if (go.layer() == 8 && go.activeInHierarchy()) body = &go;
  });
  ASSERT_NE(body, nullptr);
  const LargeNumber before = health.currentHealth;
  c.ApplyDamage(Vector3(0, 0, -3), Vector3(0, 0, 1), body);
  const double d4 = Value(WeaponUpgradeManager::Instance->GetDamageValue(4));
  // The tolerance scales with the health, since subtracting two large doubles loses the small
  // digits: at a health of 1e9 the damage may be off by 1000.
  EXPECT_NEAR(Value(before) - Value(health.currentHealth), d4, 1e-6 * Value(before));
  // Changed between two hits on the same controller, so an index stored at the first hit would
  // deal the damage of level 4 again.
  c.ship->shipIndex = 6;  // read at each hit
  const LargeNumber mid = health.currentHealth;
  c.ApplyDamage(Vector3(0, 0, -3), Vector3(0, 0, 1), body);
  const double d6 = Value(WeaponUpgradeManager::Instance->GetDamageValue(6));
  // Guards the check below: were both levels to deal equal damage, it could not tell which index
  // was used.
  ASSERT_NE(d4, d6);
  EXPECT_NEAR(Value(mid) - Value(health.currentHealth), d6, 1e-6 * Value(mid));
  const LargeNumber after = health.currentHealth;
  c.ApplyDamage(Vector3(0, 0, -3), Vector3(0, 0, 1), nullptr);
  EXPECT_EQ(health.currentHealth, after) << "no hit object, no hit";
}

// --- The repeating types' rates ------------------------------------------------------------

struct RateCase {
  // Cast to int to pick the ship, and then asserted against that ship's DefaultFXType, so the two
  // numberings have to stay in step.
  WeaponType type;  // also the level of the ship that carries it
  float rate;       // seconds
  const char* name;
};

class FireRateTest : public WeaponControllerTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(FireRateTest, ARepeatingTypeShootsAtOnceAndThenEveryRateRoundedUpToWholeFrames) {
  const RateCase& r = GetParam();
  WeaponController& c = Ship(static_cast<int>(r.type));
  ASSERT_EQ(c.DefaultFXType, r.type);
  // With two sockets or more every shot moves the socket on, whatever the shot spawns.
  if (c.TurretSocket.size() < 2) c.TurretSocket.push_back(c.TurretSocket.front());
  const int first = c.curSocket;
  c.Fire();
  EXPECT_NE(c.curSocket, first) << "the first shot goes at once";
  // At 60 frames a second; the timer's tolerance keeps 0.2 s at 12 frames.
  const int period = static_cast<int>(std::ceil(r.rate * 60 - 1e-3f));
  std::vector<int> shotFrames;
  // Three whole periods give exactly three repeats. The 0.07 s rate is 4.2 frames, so its period
  // is 5 and the loop runs 15 frames; 0.15 s is 9 frames and runs 27.
  for (int frame = 1; frame <= 3 * period; ++frame) {
    const int socket = c.curSocket;
    world_.Step();
    if (c.curSocket != socket) shotFrames.push_back(frame);
  }
  c.Stop();
  EXPECT_EQ(shotFrames, (std::vector<int>{period, 2 * period, 3 * period}));
}

// The rates are written out here instead of being read from the controller, so a changed rate
// fails its case. The lambda's names become test name suffixes, which must be unique and hold no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Types, FireRateTest,
    ::testing::Values(RateCase{WeaponType::Vulcan, 0.07f, "Vulcan"},
                      RateCase{WeaponType::SoloGun, 0.2f, "SoloGun"},
                      RateCase{WeaponType::Sniper, 0.3f, "Sniper"},
                      RateCase{WeaponType::ShotGun, 0.3f, "ShotGun"},
                      RateCase{WeaponType::Seeker, 0.2f, "Seeker"},
                      RateCase{WeaponType::RailGun, 0.2f, "RailGun"},
                      RateCase{WeaponType::PlasmaGun, 0.2f, "PlasmaGun"},
                      RateCase{WeaponType::LaserImpulse, 0.15f, "LaserImpulse"}),
    [](const ::testing::TestParamInfo<RateCase>& info) { return info.param.name; });

// --- The continuous types ------------------------------------------------------------------

struct ContinuousCase {
  WeaponType type;
  // Name of the pool the children come from. It can differ from the type's name: the lightning gun
  // draws from LightningGunBeam.
  const char* pool;
  const char* name;
};

class ContinuousWeaponTest : public WeaponControllerTest,
                             public ::testing::WithParamInterface<ContinuousCase> {};

TEST_P(ContinuousWeaponTest, ThreeSocketsSpawnThreeChildrenAndOneLoopOwnedByTheFirst) {
  WeaponController& c = Ship(8);  // three sockets
  ASSERT_EQ(c.TurretSocket.size(), 3u);
  // Set before Fire, so the four types run on the same three-socket ship and the expected number
  // of children stays three.
  c.DefaultFXType = GetParam().type;
  const int sounds = Sounds();
  c.Fire();
  ASSERT_EQ(c.SpawnedbeamT.size(), 3u);
  EXPECT_EQ(Out(GetParam().pool), 3);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(c.SpawnedbeamT[i]->parent(), c.TurretSocket[i].get()) << i;
  // Taken now because DespawnBeam empties SpawnedbeamT. The clone goes back to its pool, so the
  // reference still serves to look up its sounds afterwards.
  GameObject& first = c.SpawnedbeamT[0]->gameObject();
  EXPECT_EQ(Sounds(&first), 1) << "one loop, owned by the first clone";
  // Three children still make just two sounds: one opening and one loop, not one of each per
  // socket.
  EXPECT_EQ(Sounds(), sounds + 2) << "the opening and the loop";

  c.Stop();
  EXPECT_EQ(Sounds(), sounds + 3) << "the closing sound";
  c.DespawnBeam();
  EXPECT_EQ(Out(GetParam().pool), 0);
  EXPECT_TRUE(c.SpawnedbeamT.empty());
  // The list is empty by now, so there is no clone left that could be handed to the pool twice.
  c.DespawnBeam();  // a second call returns nothing
  EXPECT_EQ(Out(GetParam().pool), 0);
  // The loop is not cut off inside DespawnBeam's own checks; its end is asserted after a few
  // frames, once its owner has been returned.
  world_.Step(3);
  EXPECT_EQ(Sounds(&first), 0) << "the loop ends with its owner";
  for (const auto& e : world_.log().entries()) EXPECT_NE(e.level, LogLevel::Warning) << e.message;
}

// Unlike a repeating type, a continuous one plays its closing sound without asking whether it was
// firing, so the count rises by one with no Fire before it.
TEST_P(ContinuousWeaponTest, StopOnAnIdleWeaponStillPlaysItsClosingSound) {
  WeaponController& c = Ship(8);
  c.DefaultFXType = GetParam().type;
  const int sounds = Sounds();
  c.Stop();
  EXPECT_EQ(Sounds(), sounds + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Types, ContinuousWeaponTest,
    ::testing::Values(ContinuousCase{WeaponType::PlasmaBeam, "PlasmaBeam", "PlasmaBeam"},
                      ContinuousCase{WeaponType::PlasmaBeamHeavy, "PlasmaBeamHeavy",
                                     "PlasmaBeamHeavy"},
                      ContinuousCase{WeaponType::LightningGun, "LightningGunBeam", "LightningGun"},
                      ContinuousCase{WeaponType::FlameRed, "FlameRed", "FlameRed"}),
    [](const ::testing::TestParamInfo<ContinuousCase>& info) { return info.param.name; });

}  // namespace
}  // namespace valdrek
