/*
 * Follows ships from the platform queue to their rings. The start fills the queue, a launch takes
 * the front ship, flies it along a path and a jump, adds it to the ShipManager roster on arrival
 * and has a new ship join the queue. A restored ship skips the flight and stands on its ring at
 * once. Both ways share the ring chooser, whose last choice stays in lastIndex, and the tests use
 * that index to find the ring a ship went to. Most steps need time, so the order of launches and
 * world steps decides what a check sees.
 */
#include "game/fleet/ships_on_platform.h"

#include <cmath>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/class_instance.h"
#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/pool/template_pool.h"
#include "game/core/feedback/pool_manager.h"
#include "game/core/level/game_manager.h"
#include "game/core/level/game_play_manager.h"
#include "game/fleet/ship.h"
#include "game/fleet/ship_manager.h"
#include "game/fleet/ships_fx.h"
#include "game/planet/planet_ring.h"
#include "game/weapons/weapon_fire.h"
#include "tests/game/fleet/fleet_world.h"

namespace valdrek::fleet_test {
namespace {

// Tolerance for places and scales reached by tweens in single precision.
constexpr float kNear = 1e-3f;

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, kNear) << what;
  EXPECT_NEAR(a.y, b.y, kNear) << what;
  EXPECT_NEAR(a.z, b.z, kNear) << what;
}

// Tells whether a launch effect is on. Empty entries in the list are skipped, but the ship must
// have a ShipsFX component.
bool AnyParticlesEmitting(const Transform& ship) {
  const ShipsFX* fx = ship.GetComponent<ShipsFX>();
  for (const auto& p : fx->launchParticleSystems)
    if (p && p->isEmitting()) return true;
  return false;
}

TEST(ShipsOnPlatformTest, StartUpFillsTheQueueAlongNegativeZFromTheFrontSlot) {
  FleetWorld f({}, false);
  // One frame is enough to create the ships but not to move them, so all five can still be caught
  // at the spawn slot.
  f.w().Step();
  ShipsOnPlatform& p = f.platform();
  ASSERT_EQ(p.shipsOnPlatform.size(), 5u);
  for (const auto& s : p.shipsOnPlatform) {
    EXPECT_EQ(s->GetComponent<Ship>()->shipIndex, 1);
    ExpectNear(s->position(), p.PlatformSpawnPos->position(), "spawned at the spawn slot");
  }
  // The last move starts 0.2 s late and takes 1 s.
  f.w().StepSeconds(1.25);
  // Slots lie 1.5 apart: ship 0 stands on the target and ship 4 stands 6 behind it.
  for (size_t k = 0; k < 5; ++k)
    ExpectNear(p.shipsOnPlatform[k]->position(),
               p.TargetPos->position() - Vector3(0, 0, 1.5f * static_cast<float>(k)), "slot");
}

TEST(ShipsOnPlatformTest, ALaunchFliesJoinsTheRosterOnAnotherRingFiresAndRefillsTheQueue) {
  FleetWorld f;
  ShipsOnPlatform& p = f.platform();
  f.w().StepSeconds(1.5);
  const Ref<Transform> front = p.shipsOnPlatform.front();
  const Ref<Transform> second = p.shipsOnPlatform[1];
  // Marks ring 0 as the one used last, which forces the launch onto another ring and makes the
  // check on lastIndex below independent of chance.
  p.lastIndex = 0;

  const double launched = Time::time();
  p.LaunchNewShip();
  EXPECT_FALSE(front->gameObject().activeSelf() && front == p.shipsOnPlatform.front());
  EXPECT_EQ(p.shipsOnPlatform.size(), 4u);
  EXPECT_EQ(p.shipsOnPlatform.front(), second);
  EXPECT_TRUE(f.ships().ShipsInOrbit.empty());
  f.w().Step();
  ASSERT_EQ(f.ships().fleetToSave().size(), 1u);
  // The ship in flight is not in the roster but a save keeps it.
  EXPECT_EQ(f.ships().fleetToSave(), (std::vector<int>{1}));

  // Time enough for the replacement to join the queue while the launched ship is still on its
  // path.
  f.w().StepSeconds(0.55);
  EXPECT_EQ(p.shipsOnPlatform.size(), 5u);
  {
    // On its path: launch particles on, no fire yet.
    Transform* flying = nullptr;
    // The flying ship is still a child of the pool and not of a ring, and it is told from the
    // waiting ships by how far it has moved along negative x.
    for (Transform* c : f.pools().transform().children())
      if (c->gameObject().activeSelf() && c->position().x < -0.5f) flying = c;
    ASSERT_NE(flying, nullptr);
    EXPECT_TRUE(AnyParticlesEmitting(*flying));
    EXPECT_FALSE(flying->GetComponent<WeaponFire>()->autoFireStarted);
  }

  ASSERT_TRUE(f.StepUntilRoster(1, 200));
  Transform& ship = *f.ships().ShipsInOrbit_transforms[0];
  EXPECT_EQ(ship.GetComponent<Ship>()->shipIndex, 1);
  EXPECT_NE(p.lastIndex, 0);
  // lastIndex counts in the platform's ring list, so this relies on Rings() giving the same order.
  PlanetRing* ring = f.Rings()[static_cast<size_t>(p.lastIndex)];
  EXPECT_EQ(ship.parent(), &ring->transform());
  ExpectNear(ship.localScale(), ship.GetComponent<ShipsFX>()->orbitScale, "orbit scale");
  EXPECT_FALSE(AnyParticlesEmitting(ship));
  EXPECT_TRUE(ship.GetComponent<WeaponFire>()->autoFireStarted);
  EXPECT_EQ(f.ships().SavedShips, (std::vector<int>{1}));
  // On arrival the ship passes from the flights to the roster. One entry here shows that it is not
  // counted in both.
  EXPECT_EQ(f.ships().fleetToSave(), (std::vector<int>{1}));
  // The path, then the jump (each tween first steps in the frame after it was made).
  EXPECT_NEAR(Time::time() - launched, p.flyDuration + p.jumpTime, 2.5 / 60);
}

TEST(ShipsOnPlatformTest, LaunchesFasterThanTheQueueStillFlyAndLengthenIt) {
  FleetWorld f;
  ShipsOnPlatform& p = f.platform();
  // The queue holds five ships, so the sixth launch finds it empty and still has to send one off.
  for (int i = 0; i < 6; ++i) p.LaunchNewShip();
  EXPECT_TRUE(p.shipsOnPlatform.empty());
  f.w().StepSeconds(0.6);
  // Each launch orders its own replacement, even the one that took no ship from the queue, so six
  // launches leave six waiting.
  EXPECT_EQ(p.shipsOnPlatform.size(), 6u);
  ASSERT_TRUE(f.StepUntilRoster(6, 300));
  EXPECT_EQ(f.Roster(), (std::vector<int>(6, 1)));
}

struct RingCase {
  const char* name;
  int rings;
};

void PrintTo(const RingCase& c, std::ostream* os) {
  *os << c.name;
}

class RingChooserTest : public ::testing::TestWithParam<RingCase> {};

TEST_P(RingChooserTest, NeverTakesTheRingChosenJustBefore) {
  FleetWorld f;
  ShipsOnPlatform& p = f.platform();
  auto rings = f.Rings();
  ASSERT_GE(rings.size(), 2u);
  // A third ring from a copy of the first, so every count can be tried on one level.
  rings.push_back(rings[0]);
  p.planetRings.clear();
  for (int i = 0; i < GetParam().rings; ++i)
    p.planetRings.emplace_back(rings[static_cast<size_t>(i)]);

  std::vector<int> chosen;
  // The choice is random, so a single draw would prove little. The checks below have to hold for
  // each neighbouring pair in the run.
  for (int i = 0; i < 40; ++i) {
    ASSERT_NE(p.GetRandomRing(), nullptr);
    chosen.push_back(p.lastIndex);
    // selectedIndices must not fill up: with all rings marked as used there would be none left to
    // choose. With one ring it therefore stays empty.
    EXPECT_LT(p.selectedIndices.size(), static_cast<size_t>(GetParam().rings));
  }
  for (size_t i = 0; i < chosen.size(); ++i) {
    EXPECT_GE(chosen[i], 0);
    EXPECT_LT(chosen[i], GetParam().rings);
    // A lone ring has to repeat, since refusing it would leave ships without a place.
    if (GetParam().rings == 1) {
      EXPECT_EQ(chosen[i], 0);
    }
    if (GetParam().rings > 1 && i > 0) {
      EXPECT_NE(chosen[i], chosen[i - 1]) << i;
    }
    // With two rings only the other one is left after each choice, so the indices alternate, such
    // as 0, 1, 0.
    if (GetParam().rings == 2 && i > 0) {
      EXPECT_EQ(chosen[i], 1 - chosen[i - 1]) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, RingChooserTest,
                         ::testing::Values(RingCase{"OneRing", 1}, RingCase{"TwoRings", 2},
                                           RingCase{"ThreeRings", 3}),
                         [](const ::testing::TestParamInfo<RingCase>& info) {
                           return info.param.name;
                         });

TEST(ShipsOnPlatformTest, WithoutAnyRingNothingIsPlacedAndOneLineSaysSo) {
  FleetWorld f;
  ShipsOnPlatform& p = f.platform();
  p.planetRings.clear();
  GameManager::Instance->levelParent.reset();
  EXPECT_EQ(p.GetRandomRing(), nullptr);
  p.LaunchSavedShips(2);
  EXPECT_TRUE(f.ships().ShipsInOrbit.empty());
  // Two calls ran into the lack of a ring, the direct one and the one that places a saved ship,
  // and together they leave a single line.
  ASSERT_EQ(f.Errors().size(), 1u) << Joined(f.Errors());
  EXPECT_NE(f.Errors()[0].find("no orbit ring"), std::string::npos);
}

TEST(ShipsOnPlatformTest, ARestoredShipStandsOnItsRingAtOnceWithItsTemplateScale) {
  FleetWorld f;
  ShipsOnPlatform& p = f.platform();
  // The argument is the ship index and not a number of ships. No frame is stepped before the
  // checks, so the placing has to be complete when the call returns.
  p.LaunchSavedShips(4);
  ASSERT_EQ(f.Roster(), (std::vector<int>{4}));
  Transform& ship = *f.ships().ShipsInOrbit_transforms[0];
  PlanetRing* ring = f.Rings()[static_cast<size_t>(p.lastIndex)];
  EXPECT_EQ(ship.parent(), &ring->transform());
  ExpectNear(ship.position(), ring->orbitPositionTarget->position(), "orbit position");
  // A ship that flew in ends at orbitScale, while a restored one keeps originalScale.
  ExpectNear(ship.localScale(), ship.GetComponent<ShipsFX>()->originalScale, "template scale");
  EXPECT_FALSE(AnyParticlesEmitting(ship));
  EXPECT_TRUE(ship.GetComponent<WeaponFire>()->autoFireStarted);
}

TEST(ShipsOnPlatformTest, AShipInFlightAtTheWinStillArrivesButNoLaunchFollows) {
  FleetWorld f;
  ShipsOnPlatform& p = f.platform();
  p.LaunchNewShip();
  // Stops before the replacement has joined the queue, so that both the flight and the refill are
  // open at the win.
  f.w().StepSeconds(0.3);
  GamePlayManager::Instance->levelWon();
  const size_t queue = p.shipsOnPlatform.size();
  p.LaunchNewShip();
  // The size is read after the win, so an equal size here means that the second call took no ship.
  EXPECT_EQ(p.shipsOnPlatform.size(), queue);
  ASSERT_TRUE(f.StepUntilRoster(1, 200));
  EXPECT_EQ(f.Roster(), (std::vector<int>{1}));
  EXPECT_EQ(p.shipsOnPlatform.size(), 5u);  // the refill under way at the win still came
}

TEST(ShipsOnPlatformTest, SpawnShipIndexIsSavedAndRestored) {
  testing::TempDir dir;
  testing::TestWorldOptions options;
  options.data_dir = dir.path();
  {
    FleetWorld f(options);
    // The queue of this world is already filled, so the new value can only show in the ships of
    // the next one.
    f.platform().SpawnShipIndex = 3;
    f.w().Quit();
  }
  FleetWorld f(options);
  EXPECT_EQ(f.platform().SpawnShipIndex, 3);
  // The front ship already has the restored index, which means the value has to be loaded before
  // the start code fills the queue.
  EXPECT_EQ(f.platform().shipsOnPlatform.front()->GetComponent<Ship>()->shipIndex, 3);
}

}  // namespace
}  // namespace valdrek::fleet_test
