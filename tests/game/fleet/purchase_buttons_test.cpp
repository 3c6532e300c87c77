// The four purchase buttons on the game scene's interface: prices from their curves, the
// wallet test, the press, and the win.
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/class_instance.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/economy/currency_data.h"
#include "game/core/economy/weapon_upgrade_manager.h"
#include "game/core/economy/xp_data.h"
#include "game/core/level/game_play_manager.h"
#include "game/core/lists/extension_methods.h"
#include "game/fleet/button_add_ship.h"
#include "game/fleet/button_merge.h"
#include "game/fleet/button_power.h"
#include "game/fleet/button_upgrade_ship.h"
#include "game/fleet/ship_manager.h"
#include "game/fleet/ships_on_platform.h"
#include "tests/game/fleet/fleet_world.h"

namespace valdrek::fleet_test {
namespace {

// One coin button seen through what the player meets: its price, its text, its switch.
struct CoinButton {
  const char* name;
  // These members are functions of the world, not pointers into it: the test parameters are built
  // when the suite is registered, before a scene is loaded, so each call has to look its button up
  // in the world it is given.
  std::function<XPData*(FleetWorld&)> curve;
  // Returns a reference, so a test can set the level through it as well as read it back.
  std::function<int&(FleetWorld&)> level;
  std::function<LargeNumber(FleetWorld&)> cost;
  std::function<Button&(FleetWorld&)> button;
  std::function<Text&(FleetWorld&)> text;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in failure
// messages; without it the struct would be shown as raw bytes.
void PrintTo(const CoinButton& c, std::ostream* os) {
  *os << c.name;
}

// Works for any button type that has buttonData, buttonLevel, costValue, button and costText, so
// one more coin button needs just one more line in the suite below.
template <class B>
CoinButton Make(const char* name) {
  // The lambdas that hand out references spell out their return type, because a deduced one would
  // be a value: a copied int could not bind to the int& that the member promises.
  return {name,
          [](FleetWorld& f) { return f.w().Find<B>()->buttonData.get(); },
          [](FleetWorld& f) -> int& { return f.w().Find<B>()->buttonLevel; },
          [](FleetWorld& f) { return f.w().Find<B>()->costValue; },
          [](FleetWorld& f) -> Button& { return *f.w().Find<B>()->button; },
          [](FleetWorld& f) -> Text& { return *f.w().Find<B>()->costText; }};
}

class CoinButtonTest : public ::testing::TestWithParam<CoinButton> {
 protected:
  // Reads Instance on each call, so it may be used only once the test has built its FleetWorld.
  LargeNumber& coins() { return CurrencyData::Instance->Coins; }
};

TEST_P(CoinButtonTest, PricesFollowTheCurveAndTheTextFollowsThePrice) {
  FleetWorld f;
  const CoinButton& b = GetParam();
  for (int level : {0, 1, 4, 9}) {
    b.level(f) = level;
    // Price and text are read a frame after the level is set, since the button refreshes them
    // while the world steps.
    f.w().Step();
    // The current level is the argument to the curve, so a button at level 0 asks GetXP(0) for its
    // first purchase.
    const LargeNumber want = b.curve(f)->GetXP(level);
    EXPECT_EQ(b.cost(f), want) << level;
    EXPECT_EQ(b.text(f).text, ExtensionMethods::Score2dec(want)) << level;
  }
}

TEST_P(CoinButtonTest, APressTheWalletCannotCoverSpendsNothingAndCountsNothing) {
  FleetWorld f;
  const CoinButton& b = GetParam();
  b.level(f) = 3;
  f.w().Step();
  // One coin short is the nearest wallet that must be refused; the exact price is tried in
  // CoinsEqualToThePriceBuyAShipAndLeaveTheWalletEmpty.
  coins() = b.cost(f) - LargeNumber(1);
  f.w().Step();
  EXPECT_FALSE(b.button(f).interactable);
  const LargeNumber before = coins();
  b.button(f).interactable = true;  // as if the wallet dropped after the last refresh
  f.w().Click(b.button(f));
  EXPECT_EQ(coins(), before);
  EXPECT_EQ(b.level(f), 3);
}

TEST_P(CoinButtonTest, APressAtTheIntMaximumLevelBuysAndStaysThere) {
  // Only a file brings a level there; the press must not wrap it to the most negative level.
  FleetWorld f;
  const CoinButton& b = GetParam();
  const int top = std::numeric_limits<int>::max();
  b.level(f) = top;
  f.w().Step();
  coins() = b.cost(f) * LargeNumber(2);
  f.w().Step();
  const LargeNumber before = coins();
  b.button(f).interactable = true;  // the merge button also wants three ships of a level
  f.w().Click(b.button(f));
  // The cost is read after the press but is still the price that was paid, because the level, and
  // with it the price, has not moved.
  EXPECT_EQ(coins(), before - b.cost(f));
  EXPECT_EQ(b.level(f), top);
}

// The upgrade-ship button is left out because it is paid in diamonds, not coins; it has its own
// tests below.
INSTANTIATE_TEST_SUITE_P(Buttons, CoinButtonTest,
                         ::testing::Values(Make<Button_AddShip>("AddShip"),
                                           Make<Button_Merge>("Merge"),
                                           Make<Button_Power>("Power")),
                         [](const ::testing::TestParamInfo<CoinButton>& info) {
                           // The name becomes the end of the test's name, so it must be unique and
                           // hold only letters, digits and underscores.
                           return info.param.name;
                         });

TEST(PurchaseButtonsTest, CoinsEqualToThePriceBuyAShipAndLeaveTheWalletEmpty) {
  FleetWorld f;
  Button_AddShip& add = *f.w().Find<Button_AddShip>();
  add.buttonLevel = 2;
  f.w().Step();
  CurrencyData::Instance->Coins = add.costValue;
  f.w().Step();
  ASSERT_TRUE(add.button->interactable);
  const size_t queue = f.platform().shipsOnPlatform.size();
  f.w().Click(*add.button);
  EXPECT_EQ(CurrencyData::Instance->Coins, LargeNumber(0));
  EXPECT_EQ(add.buttonLevel, 3);
  EXPECT_EQ(f.platform().shipsOnPlatform.size(), queue - 1);  // the launch ran
  // The bought ship already counts for the save, with no step to let it reach its orbit.
  EXPECT_EQ(f.ships().fleetToSave(), (std::vector<int>{1}));
  f.w().Step();
  EXPECT_FALSE(add.button->interactable);
}

TEST(PurchaseButtonsTest, AZeroPriceIsPressableWithAnEmptyWallet) {
  FleetWorld f;
  Button_AddShip& add = *f.w().Find<Button_AddShip>();
  // A precondition of the test: only a curve that starts at zero makes the first ship free.
  ASSERT_EQ(add.buttonData->GetXP(0), LargeNumber(0));
  f.w().Step();
  EXPECT_TRUE(add.button->interactable);
  f.w().Click(*add.button);
  EXPECT_EQ(add.buttonLevel, 1);
  EXPECT_EQ(CurrencyData::Instance->Coins, LargeNumber(0));
}

TEST(PurchaseButtonsTest, MergeNeedsCoinsAndAMergeableGroup) {
  FleetWorld f;
  Button_Merge& merge = *f.w().Find<Button_Merge>();
  // With coins in plenty and no ships in orbit, the missing group alone keeps the button off.
  CurrencyData::Instance->Coins = LargeNumber(1e6);
  f.w().Step(2);
  EXPECT_FALSE(merge.button->interactable);
  merge.buttonLevel = 5;
  f.w().Step();
  EXPECT_EQ(merge.costText->text, ExtensionMethods::Score2dec(merge.buttonData->GetXP(5)));
  f.PutInOrbit({3, 3, 3});
  f.w().Step(2);
  ASSERT_TRUE(merge.button->interactable);
  f.w().Click(*merge.button);
  EXPECT_EQ(merge.buttonLevel, 6);
  // The three ships have left the orbit, yet the save already lists their result: 3, 3, 3 become a
  // single 4.
  EXPECT_TRUE(f.ships().ShipsInOrbit.empty());
  EXPECT_EQ(f.ships().fleetToSave(), (std::vector<int>{4}));
}

TEST(PurchaseButtonsTest, PowerRaisesTheMultiplier) {
  FleetWorld f;
  Button_Power& power = *f.w().Find<Button_Power>();
  CurrencyData::Instance->Coins = LargeNumber(1e6);
  f.w().Step();
  // The starting level is read, not assumed, so the check is on the rise alone: two presses, two
  // levels.
  const int level = WeaponUpgradeManager::Instance->GlobalDamageMultiplierLevel;
  f.w().Click(*power.button);
  f.w().Click(*power.button);
  EXPECT_EQ(WeaponUpgradeManager::Instance->GlobalDamageMultiplierLevel, level + 2);
  EXPECT_EQ(power.buttonLevel, 2);
}

TEST(PurchaseButtonsTest, EveryShipLevelHasAnUpgradeButtonShowingItsLevel) {
  FleetWorld f;
  auto upgrades = f.w().engine().FindObjectsOfType<Button_UpgradeShip>();
  ASSERT_EQ(upgrades.size(), WeaponUpgradeManager::Instance->weaponDataLists.size());
  for (size_t k = 0; k < upgrades.size(); ++k) {
    // The buttons come in the order of their weapon index; the indexing below relies on it when it
    // pairs upgrades[4] with weaponDataLists[4].
    EXPECT_EQ(upgrades[k]->buttonData->weaponIndex, static_cast<int>(k));
    EXPECT_EQ(upgrades[k]->shipNameText->text, upgrades[k]->buttonData->shipName);
    EXPECT_FALSE(upgrades[k]->shipNameText->text.empty());
  }
  Button_UpgradeShip& u = *upgrades[4];
  struct Shown {
    int level;
    const char* number;
    const char* percent;
    float fill;
  };
  // The bar fills by a hundredth per level and stops at full, while the text goes on: level 12
  // gives 0.12 and 12%, level 150 gives 1.0 and 150%.
  for (const Shown& s : {Shown{0, "0", "0%", 0.0f}, Shown{12, "12", "12%", 0.12f},
                         Shown{150, "150", "150%", 1.0f}}) {
    u.buttonLevel = s.level;
    f.w().Step();
    EXPECT_EQ(u.levelText->text, s.number);
    EXPECT_EQ(u.progressText->text, s.percent);
    EXPECT_FLOAT_EQ(u.progressBar->fillAmount, s.fill);
  }
  u.buttonLevel = 0;
  CurrencyData::Instance->Diamonds = u.buttonData->GetXP(0);
  f.w().Step();
  ASSERT_TRUE(u.button->interactable);
  f.w().Click(*u.button);
  EXPECT_EQ(CurrencyData::Instance->Diamonds, LargeNumber(0));
  // One press raises two counters, the weapon's level and the button's own, and they must stay
  // equal.
  EXPECT_EQ(WeaponUpgradeManager::Instance->weaponDataLists[4].weaponLevel, 1);
  EXPECT_EQ(u.buttonLevel, 1);
}

TEST(PurchaseButtonsTest, AnUpgradeAtTheIntMaximumLevelStaysThere) {
  FleetWorld f;
  Button_UpgradeShip& u = *f.w().engine().FindObjectsOfType<Button_UpgradeShip>()[2];
  const int top = std::numeric_limits<int>::max();
  u.buttonLevel = top;
  // Both counters are put at the maximum, because the press touches both and neither may wrap.
  WeaponUpgradeManager::Instance->weaponDataLists[2].weaponLevel = top;
  f.w().Step();
  CurrencyData::Instance->Diamonds = u.buttonData->GetXP(top) * LargeNumber(2);
  f.w().Step();
  ASSERT_TRUE(u.button->interactable);
  f.w().Click(*u.button);
  EXPECT_EQ(u.buttonLevel, top);
  EXPECT_EQ(WeaponUpgradeManager::Instance->weaponDataLists[2].weaponLevel, top);
}

TEST(PurchaseButtonsTest, FromTheWinTheAddShipAndMergeButtonsTakeNothing) {
  FleetWorld f;
  Button_AddShip& add = *f.w().Find<Button_AddShip>();
  Button_Merge& merge = *f.w().Find<Button_Merge>();
  CurrencyData::Instance->Coins = LargeNumber(1e6);
  // Three ships of one index make the merge pressable too, so that the win is the one thing that
  // can turn both buttons off.
  f.PutInOrbit({2, 2, 2});
  f.w().Step(2);
  ASSERT_TRUE(add.button->interactable);
  ASSERT_TRUE(merge.button->interactable);
  GamePlayManager::Instance->levelWon();
  // A press in the frame of the win, before the switches are refreshed.
  add.doButtonClick();
  // Calling doButtonClick directly goes past the interactable switch, so the handler itself has to
  // refuse after the win.
  merge.doButtonClick();
  f.w().Step();
  EXPECT_FALSE(add.button->interactable);
  EXPECT_FALSE(merge.button->interactable);
  f.w().Click(*add.button);
  EXPECT_EQ(CurrencyData::Instance->Coins, LargeNumber(1e6));
  EXPECT_EQ(add.buttonLevel, 0);
  EXPECT_EQ(merge.buttonLevel, 0);
  // All three ships are still there, so the refused merge used up none of them.
  EXPECT_EQ(f.Roster(), (std::vector<int>{2, 2, 2}));
}

// A ship index without a pool (set here in memory, as a save of another build would have
// set it before the restore learnt to refuse it): the add-ship button takes nothing, since no
// ship would fly for the price.
TEST(PurchaseButtonsTest, AnAddShipPressWhoseShipCannotBeSpawnedTakesNothing) {
  FleetWorld f;
  Button_AddShip& add = *f.w().Find<Button_AddShip>();
  CurrencyData::Instance->Coins = LargeNumber(1e6);
  // Level 3 has a price above zero, so a payment taken by mistake would show in the wallet.
  add.buttonLevel = 3;
  f.w().Step(2);
  ASSERT_TRUE(add.button->interactable);
  // Kept now because the successful purchase at the end moves the button to level 4 and its price
  // with it.
  const LargeNumber price = add.costValue;
  ASSERT_GT(price, LargeNumber(0));
  f.platform().SpawnShipIndex = 40;
  add.doButtonClick();  // before the switch is refreshed
  f.w().Step();
  EXPECT_FALSE(add.button->interactable);
  f.w().Click(*add.button);
  // A launched ship is still in its jump after 1.45 seconds, so the wait is long enough to tell a
  // ship that never flew from one still under way.
  f.w().StepSeconds(3);
  EXPECT_EQ(CurrencyData::Instance->Coins, LargeNumber(1e6));
  EXPECT_EQ(add.buttonLevel, 3);
  EXPECT_TRUE(f.Roster().empty());
  EXPECT_TRUE(f.ships().fleetToSave().empty());
  EXPECT_TRUE(f.Errors().empty()) << Joined(f.Errors());
  // With a ship to spawn again the purchase goes through.
  f.platform().SpawnShipIndex = 1;
  f.w().Step();
  ASSERT_TRUE(add.button->interactable);
  f.w().Click(*add.button);
  EXPECT_EQ(CurrencyData::Instance->Coins, LargeNumber(1e6) - price);
  EXPECT_EQ(add.buttonLevel, 4);
  EXPECT_EQ(f.ships().fleetToSave(), (std::vector<int>{1}));
}

TEST(PurchaseButtonsTest, AddShipAndMergeLevelsAreSavedPowerAndUpgradeStartAtZero) {
  testing::TempDir dir;
  testing::TestWorldOptions options;
  // Both worlds use this directory, which is how the second one finds what the first one saved.
  options.data_dir = dir.path();
  {
    FleetWorld f(options);
    f.w().Find<Button_AddShip>()->buttonLevel = 4;
    f.w().Find<Button_Merge>()->buttonLevel = 2;
    f.w().Find<Button_Power>()->buttonLevel = 7;
    f.w().engine().FindObjectsOfType<Button_UpgradeShip>()[0]->buttonLevel = 3;
    // Losing the focus writes the save; the block then ends, so the first world is gone before the
    // second loads.
    f.w().Focus(false);
  }
  FleetWorld f(options);
  EXPECT_EQ(f.w().Find<Button_AddShip>()->buttonLevel, 4);
  EXPECT_EQ(f.w().Find<Button_Merge>()->buttonLevel, 2);
  // The power button held 7 and the upgrade button 3 when the save was written, so the zeros here
  // show that the new world did not take them over.
  EXPECT_EQ(f.w().Find<Button_Power>()->buttonLevel, 0);
  EXPECT_EQ(f.w().engine().FindObjectsOfType<Button_UpgradeShip>()[0]->buttonLevel, 0);
}

}  // namespace
}  // namespace valdrek::fleet_test
