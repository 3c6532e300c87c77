// The saved fleet never loses a ship: a save that falls while ships are between two states
// (flying from the platform, inside a merge, not yet relaunched) keeps them, whether it comes
// from a quit or from the save at the start of a level change; and a won level carries no
// fleet into the next one.
#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/class_instance.h"
#include "engine/core/engine.h"
#include "game/core/level/game_manager.h"
#include "game/core/level/game_play_manager.h"
#include "game/fleet/merge_manager.h"
#include "game/fleet/ship_manager.h"
#include "game/fleet/ships_on_platform.h"
#include "game/planet/planet_health.h"
#include "tests/game/fleet/fleet_world.h"

namespace valdrek::fleet_test {
namespace {

// One moment of the fleet at which a save may fall, with the ships that must come back from that
// save.
struct MomentCase {
  // Becomes part of a test name, so it must be unique in the table and hold only letters, digits
  // and underscores.
  const char* name;
  // Brings the fleet into the moment; the save follows at once.
  std::function<void(FleetWorld&)> reach;
  // The ship indices expected after the restore, compared in exact order: ships left in orbit
  // first, then a ship in flight, then the result of a merge.
  std::vector<int> fleet;
};

// Sends the front ship of the platform queue off and lets the given time pass. The time alone
// picks the moment: 0.5 s leaves the ship on its path, 1.45 s puts it in the jump to its ring.
void Buy(FleetWorld& f, double then_seconds) {
  f.platform().LaunchNewShip();
  f.w().StepSeconds(then_seconds);
}

// Starts a merge of the first group of three and stops partway through it. The delay picks the
// stage, from gathering at 0.3 s to the jump of the new ship at 2.0 s.
void Merge(FleetWorld& f, double then_seconds) {
  f.merge().Do_Merge();
  f.w().StepSeconds(then_seconds);
}

// The delays follow the lengths of the flight and merge animations. Nothing here checks that the
// named stage was really reached, so a change to those lengths calls for new delays.
const MomentCase kMoments[] = {
    {"BoughtShipOnItsPath",
     [](FleetWorld& f) {
       f.PutInOrbit({2});
       Buy(f, 0.5);
     },
     {2, 1}},
    {"BoughtShipInItsJump",
     [](FleetWorld& f) {
       f.PutInOrbit({2});
       Buy(f, 1.45);
     },
     {2, 1}},
    {"MergeGathering",
     [](FleetWorld& f) {
       // The three ships of index 3 become one of index 4, while the 0 between them stays. The
       // save must hold the outcome of the merge, {0, 4}, even though the new ship is not in the
       // roster yet.
       f.PutInOrbit({3, 0, 3, 3});
       Merge(f, 0.3);
     },
     {0, 4}},
    {"MergeShrinking",
     [](FleetWorld& f) {
       f.PutInOrbit({3, 0, 3, 3});
       Merge(f, 0.7);
     },
     {0, 4}},
    {"MergedShipSpinning",
     [](FleetWorld& f) {
       f.PutInOrbit({3, 0, 3, 3});
       Merge(f, 1.2);
     },
     {0, 4}},
    {"MergedShipJumping",
     [](FleetWorld& f) {
       f.PutInOrbit({3, 0, 3, 3});
       Merge(f, 2.0);
     },
     {0, 4}},
    {"FlightAndMergeTogether",
     [](FleetWorld& f) {
       // Both kinds of transition are open at the same save. The 2 stays in orbit, the launched
       // ship counts as 1 and the three 6s count as one 7, which gives {2, 1, 7}.
       f.PutInOrbit({6, 6, 6, 2});
       f.platform().LaunchNewShip();
       Merge(f, 0.4);
     },
     {2, 1, 7}},
};

// Quit closes the world and a second one reads its data directory. Restart stays in one world and
// goes through a lost level, so the fleet has to outlive the reload.
enum class SaveBy { Quit, Restart };

struct SaveCase {
  MomentCase moment;
  SaveBy by;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SaveCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const SaveCase& c, std::ostream* os) {
  *os << c.moment.name << (c.by == SaveBy::Quit ? "Quit" : "Restart");
}

class SavedFleetMomentTest : public ::testing::TestWithParam<SaveCase> {};

// Steps until the restore has relaunched `count` ships.
std::vector<int> RelaunchedFleet(FleetWorld& f, size_t count) {
  // Allows 120 steps for each ship and 120 more, so 360 for two ships. A timeout is not fatal
  // here: the roster is still returned, and the caller's comparison shows which ships are absent.
  EXPECT_TRUE(f.StepUntilRoster(count, 60 * 2 * static_cast<int>(count + 1)));
  return f.Roster();
}

TEST_P(SavedFleetMomentTest, TheSameFleetComesBack) {
  const SaveCase& c = GetParam();
  // Declared before the worlds so that it is destroyed after them and the directory outlasts both
  // runs.
  testing::TempDir dir;
  testing::TestWorldOptions options;
  options.data_dir = dir.path();
  std::vector<int> back;
  if (c.by == SaveBy::Quit) {
    {
      // The inner scope destroys the first world before the second is built on the same directory,
      // so the fleet can only come back through the saved data.
      FleetWorld f(options);
      c.moment.reach(f);
      f.w().Quit();
    }
    FleetWorld f(options);
    back = RelaunchedFleet(f, c.moment.fleet.size());
    EXPECT_TRUE(f.Errors().empty()) << Joined(f.Errors());
  } else {
    FleetWorld f(options);
    c.moment.reach(f);
    // Watches the old manager: the reference turns false once that object is destroyed. Waiting
    // for this as well as for a ShipManager keeps the test from reading the fleet of the level
    // that is going away.
    const Ref<GameManager> first(GameManager::Instance.get());
    GameManager::Instance->LostGame();
    ASSERT_TRUE(
        f.w().StepUntil([&] { return !first && ShipManager::Instance.get() != nullptr; }, 300));
    back = RelaunchedFleet(f, c.moment.fleet.size());
    EXPECT_TRUE(f.Errors().empty()) << Joined(f.Errors());
  }
  EXPECT_EQ(back, c.moment.fleet);
}

// Pairs each moment with both ways of saving: seven moments give fourteen cases.
std::vector<SaveCase> SaveCases() {
  std::vector<SaveCase> out;
  for (const MomentCase& m : kMoments)
    for (SaveBy by : {SaveBy::Quit, SaveBy::Restart}) out.push_back({m, by});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Moments, SavedFleetMomentTest, ::testing::ValuesIn(SaveCases()),
                         [](const ::testing::TestParamInfo<SaveCase>& info) {
                           // The suffix keeps the names apart, since each moment occurs twice and
                           // GoogleTest rejects duplicate names.
                           return std::string(info.param.moment.name) +
                                  (info.param.by == SaveBy::Quit ? "Quit" : "Restart");
                         });

TEST(SavedFleetTest, AQuitWhileTheRestoreIsRelaunchingKeepsTheShipsNotYetBack) {
  testing::TempDir dir;
  testing::TestWorldOptions options;
  options.data_dir = dir.path();
  {
    FleetWorld f(options);
    f.PutInOrbit({5, 2, 2, 0});
    f.w().Quit();
  }
  {
    FleetWorld f(options);
    ASSERT_EQ(f.Roster(), (std::vector<int>{5}));  // the first is back, three still to come
    // The roster holds only the 5 at this point, so a save built from it would drop three ships.
    // fleetToSave also counts those still waiting to be relaunched, in their old order.
    EXPECT_EQ(f.ships().fleetToSave(), (std::vector<int>{5, 2, 2, 0}));
    f.w().Quit();
  }
  FleetWorld f(options);
  EXPECT_EQ(RelaunchedFleet(f, 4), (std::vector<int>{5, 2, 2, 0}));
}

struct WinCase {
  const char* name;
  std::vector<int> saved;  // the fleet the level starts with
  // Runs after the restore has begun and just before the winning hit, to leave a launch or a merge
  // open at the win.
  std::function<void(FleetWorld&)> before_win;
};

void PrintTo(const WinCase& c, std::ostream* os) {
  *os << c.name;
}

class SavedFleetWinTest : public ::testing::TestWithParam<WinCase> {};

TEST_P(SavedFleetWinTest, TheNextLevelStartsWithNoFleet) {
  testing::TempDir dir;
  testing::TestWorldOptions options;
  options.data_dir = dir.path();
  FleetWorld f(options, false);
  // Set before the first frame, because the restore takes its list when the level starts.
  f.ships().SavedShips = GetParam().saved;
  // The first step runs the start code and the second brings back the first ship. With {4, 1, 3,
  // 3} three ships are then still waiting when the win comes.
  f.w().Step(2);
  GetParam().before_win(f);
  f.w().Find<PlanetHealth>()->DamagePlanet(LargeNumber(1e300));
  ASSERT_TRUE(GamePlayManager::Instance->hasWonLevel);
  const Ref<GameManager> first(GameManager::Instance.get());
  // Ships under way at the win still arrive before the reload, and the game loses focus.
  f.w().StepSeconds(1.4);
  f.w().Focus(false);
  // Ships that arrive after the win join the roster, yet they must not get back into the saved
  // fleet.
  EXPECT_TRUE(f.ships().fleetToSave().empty());
  ASSERT_TRUE(
      f.w().StepUntil([&] { return !first && ShipManager::Instance.get() != nullptr; }, 300));
  f.w().Step();
  EXPECT_EQ(GameManager::Instance->LevelNumber, 1);
  // Long enough for a wrongly kept fleet to show itself: waits last at most about 1.5 s, so even
  // the three waits of a four-ship fleet end within 4.5 s.
  f.w().StepSeconds(5);
  EXPECT_TRUE(f.ships().ShipsInOrbit.empty());
  EXPECT_TRUE(f.ships().SavedShips.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Wins, SavedFleetWinTest,
    ::testing::Values(WinCase{"NothingUnderWay", {4}, [](FleetWorld&) {}},
                      WinCase{"ShipInFlight", {4}, [](FleetWorld& f) { Buy(f, 0.2); }},
                      WinCase{"MergeUnderWay",
                              {4},
                              [](FleetWorld& f) {
                                f.PutInOrbit({1, 1, 1});
                                Merge(f, 0.2);
                              }},
                      WinCase{"RestoreUnderWay", {4, 1, 3, 3}, [](FleetWorld&) {}}),
    [](const ::testing::TestParamInfo<WinCase>& info) { return info.param.name; });

}  // namespace
}  // namespace valdrek::fleet_test
