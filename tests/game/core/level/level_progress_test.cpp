// A level's progress survives the reload that a level change or a restart starts, without any
// focus change in between: the coins earned, the power bought and the weapon levels bought.
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/core/economy/currency_data.h"
#include "game/core/economy/weapon_upgrade_manager.h"
#include "game/core/level/game_manager.h"
#include "game/core/level/game_play_manager.h"
#include "tests/game/core/core_world.h"

namespace valdrek::gamecore_test {
namespace {

using testing::TestWorld;

// One way of leaving a level. start_reload runs after the progress has been made, and level_after
// is the level number expected in the new scene: a win counts up to 1, a restart stays at 0.
struct ReloadCase {
  const char* name;
  std::function<void()> start_reload;
  int level_after;
};

// GoogleTest finds this overload through the namespace of ReloadCase and uses it to show a failing
// case by name.
void PrintTo(const ReloadCase& c, std::ostream* os) {
  *os << c.name;
}

class LevelProgressTest : public ::testing::TestWithParam<ReloadCase> {};

TEST_P(LevelProgressTest, CoinsPowerAndWeaponLevelsOfTheLevelAreKept) {
  RegisterCoreTestTypes();
  TestWorld w;
  ASSERT_TRUE(w.LoadScene("game")) << Joined(Lines(w.log(), LogLevel::Error));
  w.Step();
  CurrencyData::Instance->Coins = LargeNumber(151.5);
  WeaponUpgradeManager::Instance->AddToDamageMultiplier();
  WeaponUpgradeManager::Instance->AddShipLevel(3);
  const int power = WeaponUpgradeManager::Instance->GlobalDamageMultiplierLevel;
  const int weapon = WeaponUpgradeManager::Instance->weaponDataLists[3].weaponLevel;
  // Fixed numbers make sure the purchases took effect; otherwise the comparison after the reload
  // could pass with unchanged starting values.
  ASSERT_EQ(power, 2);
  ASSERT_EQ(weapon, 1);

  const Ref<GameManager> first(GameManager::Instance.get());
  GetParam().start_reload();
  // A win needs its 90-frame wait first, while a restart skips it; the limit of 300 frames serves
  // both.
  ASSERT_TRUE(w.StepUntil([&] { return !first && GameManager::Instance.get() != nullptr; }, 300));
  w.Step();

  EXPECT_EQ(GameManager::Instance->LevelNumber, GetParam().level_after);
  // Instance is read anew here, since the object that was given the coins belonged to the old
  // scene.
  EXPECT_EQ(CurrencyData::Instance->Coins, LargeNumber(151.5));
  EXPECT_EQ(WeaponUpgradeManager::Instance->GlobalDamageMultiplierLevel, power);
  EXPECT_EQ(WeaponUpgradeManager::Instance->weaponDataLists[3].weaponLevel, weapon);
  EXPECT_TRUE(Lines(w.log(), LogLevel::Error).empty()) << Joined(Lines(w.log(), LogLevel::Error));
}

// The lambdas look up Instance when they are called, because no world exists yet when the cases
// are registered. The case names become test name suffixes, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Reloads, LevelProgressTest,
    ::testing::Values(ReloadCase{"Win", [] { GamePlayManager::Instance->levelWon(); }, 1},
                      ReloadCase{"Restart", [] { GameManager::Instance->LostGame(); }, 0}),
    [](const ::testing::TestParamInfo<ReloadCase>& info) { return info.param.name; });

}  // namespace
}  // namespace valdrek::gamecore_test
