/*
 * Runs the fleet roster through its search for merge groups, its add and remove calls, the timed
 * relaunch of a stored fleet and the win. The tests read two views of one state: ShipsInOrbit, the
 * live list, and SavedShips, the index list rebuilt from it. A stored fleet has to be set on
 * SavedShips before the first frame, because the restore picks it up at start and then brings the
 * ships back one at a time. After a win the two views part: the roster stays and the saved list is
 * empty.
 */
#include "game/fleet/ship_manager.h"

#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/core/feedback/pool_manager.h"
#include "game/fleet/ship.h"
#include "game/planet/planet_health.h"
#include "game/weapons/weapon_fire.h"
#include "tests/game/fleet/fleet_world.h"

namespace valdrek::fleet_test {
namespace {

// A roster and the search result expected for it. When found is false, index and positions carry
// no ships and the test checks the empty result instead.
struct SearchCase {
  const char* name;
  std::vector<int> roster;
  bool found;
  int index;
  std::vector<int> positions;  // roster positions of the three ships offered
};

void PrintTo(const SearchCase& c, std::ostream* os) {
  *os << c.name;
}

class MergeSearchTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(MergeSearchTest, OffersTheFirstGroupOfThreeInRosterOrder) {
  const SearchCase& c = GetParam();
  FleetWorld f;
  // Makes 5 the highest index, so that a group of 5s has nothing to merge into.
  f.pools().MaxShipIndex = 5;
  f.PutInOrbit(c.roster);
  // The positions in the table count along this order, so a roster in another order would make the
  // checks below meaningless.
  ASSERT_EQ(f.Roster(), c.roster);

  const ShipTriple t = f.ships().FindThreeShipsWithSameIndex();
  EXPECT_EQ(t.found, c.found);
  if (!c.found) {
    // 0 is also a real ship index, so a caller has to look at found before it uses shipIndex.
    EXPECT_EQ(t.shipIndex, 0);
    EXPECT_TRUE(t.ships.empty());
    return;
  }
  EXPECT_EQ(t.shipIndex, c.index);
  ASSERT_EQ(t.ships.size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(t.ships[i], f.ships().ShipsInOrbit[static_cast<size_t>(c.positions[i])]) << i;
}

// In {1, 1, 2, 2, 2, 1} the 2s complete their three at position 4 and the 1s only at position 5,
// yet the 1s win because a 1 stands first. In {5, 5, 5, 1, 1, 1} the group of the highest index
// ends the search, so the 1s behind it are not offered.
INSTANTIATE_TEST_SUITE_P(
    Rosters, MergeSearchTest,
    ::testing::Values(SearchCase{"TwoTwoOneTwo", {2, 2, 1, 2}, true, 2, {0, 1, 3}},
                      SearchCase{"FirstIndexInRosterWins", {1, 1, 2, 2, 2, 1}, true, 1, {0, 1, 5}},
                      SearchCase{"HighestIndexBlocksTheRest", {5, 5, 5, 1, 1, 1}, false, 0, {}},
                      SearchCase{"TwoShips", {3, 3}, false, 0, {}},
                      SearchCase{"FourShipsFirstThree", {4, 4, 4, 4}, true, 4, {0, 1, 2}},
                      SearchCase{"NoGroupOfThree", {1, 2, 1, 2}, false, 0, {}}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

TEST(ShipManagerTest, RosterAddsOnceAndRebuildsTheSavedFormOnEveryChange) {
  FleetWorld f;
  f.PutInOrbit({4, 2});
  ShipManager& m = f.ships();
  // Refers to the transform itself and not to its slot in the list, so it can still be used after
  // the ship is taken out.
  Transform& first = *m.ShipsInOrbit_transforms[0];
  // Adding a ship twice must leave both lists alone, as they run in parallel and have to keep the
  // same length.
  m.addShipToList(first);
  EXPECT_EQ(m.ShipsInOrbit.size(), 2u);
  EXPECT_EQ(m.ShipsInOrbit_transforms.size(), 2u);
  EXPECT_EQ(m.SavedShips, (std::vector<int>{4, 2}));

  m.removeShipFromList(first);
  EXPECT_EQ(f.Roster(), (std::vector<int>{2}));
  EXPECT_EQ(m.ShipsInOrbit_transforms.size(), 1u);
  EXPECT_EQ(m.SavedShips, (std::vector<int>{2}));
  // A false value that no roster here could give, so that a rebuild shows even when the removal
  // finds nothing to remove.
  m.SavedShips = {9, 9};
  m.removeShipFromList(first);  // not in the roster: rebuilt all the same
  EXPECT_EQ(m.SavedShips, (std::vector<int>{2}));
}

TEST(ShipManagerTest, RestoreRelaunchesTheSavedFleetInOrderWithItsWaits) {
  FleetWorld f({}, false);
  ShipManager& m = f.ships();
  m.SavedShips = {3, 1, 1};  // as a restore leaves it
  std::vector<std::vector<int>> seen;
  std::vector<double> times;
  std::vector<int> frames;
  for (int frame = 0; frame < 400 && seen.size() < 3; ++frame) {
    f.w().Step();
    // Notes the frame in which the roster grows. SavedShips is read at that moment and holds only
    // the ships already back, so after the first one it is {3} although two are still to come.
    if (seen.empty() ? !m.ShipsInOrbit.empty() : m.ShipsInOrbit.size() != seen.back().size()) {
      seen.push_back(m.SavedShips);
      times.push_back(Time::time());
      frames.push_back(frame + 1);
    }
  }
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], (std::vector<int>{3}));
  EXPECT_EQ(seen[1], (std::vector<int>{3, 1}));
  EXPECT_EQ(seen[2], (std::vector<int>{3, 1, 1}));
  // Start steps run in the first frame; the first ship comes in the frame after.
  EXPECT_EQ(frames[0], 2);
  for (size_t i = 1; i < 3; ++i) {
    // The wait between two ships lies between 0.5 and 1.5 s. The upper limit has one more frame,
    // since a wait can only end on a frame.
    const double gap = times[i] - times[i - 1];
    EXPECT_GE(gap, 0.5 - 1e-6) << i;
    EXPECT_LE(gap, 1.5 + 1.0 / 60 + 1e-6) << i;
  }
  EXPECT_EQ(f.Roster(), (std::vector<int>{3, 1, 1}));
  EXPECT_TRUE(f.Errors().empty()) << Joined(f.Errors());
}

TEST(ShipManagerTest, AStoredIndexWithoutAShipPoolIsSkippedWithOneErrorLine) {
  FleetWorld f({}, false);
  // Two indices without a pool stand between two good ones, which shows that a bad entry does not
  // end the restore and that the ships after it still come.
  f.ships().SavedShips = {2, 14, -1, 1};
  f.w().StepSeconds(5);
  EXPECT_EQ(f.Roster(), (std::vector<int>{2, 1}));
  const auto errors = f.Errors();
  ASSERT_EQ(errors.size(), 2u) << Joined(errors);
  EXPECT_NE(errors[0].find("saved ship index 14 has no ship pool"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("saved ship index -1 has no ship pool"), std::string::npos) << errors[1];
  // The rebuilt list has lost the bad entries, so the next save no longer carries them.
  EXPECT_EQ(f.ships().SavedShips, (std::vector<int>{2, 1}));
}

TEST(ShipManagerTest, TheWinStopsAndHidesTheFleetKeepsTheRosterAndEmptiesTheSavedForm) {
  FleetWorld f;
  f.PutInOrbit({0, 3, 3});
  f.w().StepSeconds(1.5);  // in the middle of a burst
  // The guns must be firing before the win, or the checks after it would pass without anything
  // having been stopped.
  for (const auto& s : f.ships().ShipsInOrbit)
    ASSERT_TRUE(s->GetComponent<WeaponFire>()->autoFireStarted);
  // Taken before the win and compared with less-than only, because other routines in the world
  // also count.
  const int routines = f.w().engine().RunningRoutineCount();
  f.w().Find<PlanetHealth>()->DamagePlanet(LargeNumber(1e300));
  // Hiding a ship does not take it out of the roster, so code that walks ShipsInOrbit after a win
  // meets inactive ships.
  EXPECT_EQ(f.Roster(), (std::vector<int>{0, 3, 3}));
  for (const auto& s : f.ships().ShipsInOrbit) {
    EXPECT_FALSE(s->gameObject().activeSelf());
    EXPECT_FALSE(s->GetComponent<WeaponFire>()->autoFireStarted);
    EXPECT_FALSE(s->GetComponent<WeaponFire>()->burstRoutineRunning());
  }
  EXPECT_LT(f.w().engine().RunningRoutineCount(), routines);
  EXPECT_TRUE(f.ships().SavedShips.empty());
  EXPECT_TRUE(f.ships().fleetToSave().empty());
}

}  // namespace
}  // namespace valdrek::fleet_test
