/*
 * Drives merges in the game scene: ships are put into orbit, Do_Merge takes three of one index,
 * and the merged ship arrives many frames later. Two views are compared on the way: the roster,
 * which loses the three at once, and fleetToSave, which holds the result from the start. The last
 * test loads a small scene of its own to check how a bad slot list is reported.
 */
#include "game/fleet/merge_manager.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/pool/template_pool.h"
#include "game/core/feedback/pool_manager.h"
#include "game/core/level/game_play_manager.h"
#include "game/fleet/ship_manager.h"
#include "game/fleet/ships_fx.h"
#include "game/weapons/weapon_fire.h"
#include "tests/game/fleet/fleet_world.h"

namespace valdrek::fleet_test {
namespace {

TEST(MergeManagerTest, ThreeShipsGoAndOneOfTheNextIndexArrivesWhileTheFourthStays) {
  FleetWorld f;
  f.PutInOrbit({2, 2, 2, 2});
  f.w().Step();
  MergeManager& m = f.merge();
  EXPECT_TRUE(m.hasShipsToMerge);
  std::vector<Ref<GameObject>> taken;
  // Do_Merge takes the first three roster entries, so they are noted before the call; afterwards
  // the roster no longer leads to them.
  for (size_t i = 0; i < 3; ++i) taken.emplace_back(&f.ships().ShipsInOrbit[i]->gameObject());
  const Ref<Ship> fourth = f.ships().ShipsInOrbit[3];
  TemplatePool& pool3 = *f.pools().pool_ships[3];
  const int before3 = pool3.ActiveCount();

  const double start = Time::time();
  m.Do_Merge();
  // The three left the roster at once; the merge stands for its result in a save.
  EXPECT_EQ(f.Roster(), (std::vector<int>{2}));
  EXPECT_EQ(f.ships().SavedShips, (std::vector<int>{2}));
  EXPECT_EQ(f.ships().fleetToSave(), (std::vector<int>{2, 3}));
  for (const auto& t : taken) EXPECT_FALSE(t->GetComponent<WeaponFire>()->autoFireStarted);
  EXPECT_TRUE(fourth->GetComponent<WeaponFire>()->autoFireStarted);

  // Gathered and shrunk by 0.81 s: the three are back in their pool, the merged one spins.
  f.w().StepSeconds(0.83);
  for (const auto& t : taken) EXPECT_FALSE(t->activeSelf());
  EXPECT_EQ(pool3.ActiveCount(), before3 + 1);
  EXPECT_TRUE(m.mergeParticles->isPlaying());
  EXPECT_EQ(f.ships().fleetToSave(), (std::vector<int>{2, 3}));

  ASSERT_TRUE(f.StepUntilRoster(2, 200));
  EXPECT_EQ(f.Roster(), (std::vector<int>{2, 3}));
  EXPECT_EQ(f.ships().ShipsInOrbit[0], fourth);
  // The arrival is noticed only after a whole step, hence a tolerance of 3.0 / 60 = 0.05 s around
  // 2.31 s.
  EXPECT_NEAR(Time::time() - start, 2.31, 3.0 / 60);
  EXPECT_EQ(f.ships().fleetToSave(), (std::vector<int>{2, 3}));
  Transform& merged = *f.ships().ShipsInOrbit_transforms[1];
  EXPECT_TRUE(merged.GetComponent<WeaponFire>()->autoFireStarted);
  EXPECT_TRUE(fourth->GetComponent<WeaponFire>()->autoFireStarted);
  const Vector3 scale = merged.GetComponent<ShipsFX>()->orbitScale;
  EXPECT_NEAR(merged.localScale().x, scale.x, 1e-4f);
  // The flag follows with the next step: one ship of index 2 and one of index 3 make no group of
  // three.
  f.w().Step();
  EXPECT_FALSE(m.hasShipsToMerge);
}

TEST(MergeManagerTest, TwoMergesRunSideBySideAndBothShipsArrive) {
  FleetWorld f;
  f.PutInOrbit({1, 1, 1, 1, 1, 1});
  f.merge().Do_Merge();
  f.w().Step(3);
  // Three frames after the first call the first merge is still gathering, so this one must find
  // its own three among the ships left: 6 - 3 - 3 leaves the roster empty, while the save already
  // counts two ships of index 2.
  f.merge().Do_Merge();
  EXPECT_TRUE(f.ships().ShipsInOrbit.empty());
  EXPECT_EQ(f.ships().fleetToSave(), (std::vector<int>{2, 2}));
  ASSERT_TRUE(f.StepUntilRoster(2, 300));
  EXPECT_EQ(f.Roster(), (std::vector<int>{2, 2}));
}

TEST(MergeManagerTest, NothingMergesWithoutAGroupAfterAWinOrAtTheHighestIndex) {
  FleetWorld f;
  // Neither index can merge: 11 is the highest, so its three ships have nothing to become, and 3
  // has just two ships.
  f.PutInOrbit({11, 11, 11, 3, 3});
  f.w().Step();
  EXPECT_FALSE(f.merge().hasShipsToMerge);
  f.merge().Do_Merge();
  EXPECT_EQ(f.Roster(), (std::vector<int>{11, 11, 11, 3, 3}));

  FleetWorld g;
  g.PutInOrbit({4, 4, 4});
  g.w().Step();
  // The flag is true before the win, so the refusal below comes from the win and not from a
  // missing group.
  EXPECT_TRUE(g.merge().hasShipsToMerge);
  GamePlayManager::Instance->levelWon();
  g.merge().Do_Merge();
  EXPECT_EQ(g.Roster(), (std::vector<int>{4, 4, 4}));
}

TEST(MergeManagerTest, FewerThanThreeGatheringSlotsAreRejectedWhenTheSceneLoads) {
  testing::TestWorld w;
  EXPECT_FALSE(w.LoadSceneJson("merge", R"({"objects": [
    {"name": "A"}, {"name": "B"},
    {"name": "Merge", "components": [{"type": "MergeManager",
      "fields": {"mergePointTarget": ["/A", "/B"]}}]}]})"));
  int errors = 0;
  std::string line;
  for (const auto& e : w.log().entries())
    if (e.level == LogLevel::Error) {
      ++errors;
      line = e.message;
    }
  // The slot count must be the sole error, so that the line kept above is the one about
  // mergePointTarget.
  EXPECT_EQ(errors, 1);
  EXPECT_NE(line.find("mergePointTarget holds 2 slots"), std::string::npos) << line;
}

}  // namespace
}  // namespace valdrek::fleet_test
