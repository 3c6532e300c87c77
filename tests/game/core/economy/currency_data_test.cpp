/*
 * Checks how the wallet credits coins, diamonds and planet parts, and how it saves, restores and
 * guards its single instance. Tests open a small economy scene in a fresh world, act through the
 * static `Instance`, and read the balances back. Opening with a step matters: the wallet finds the
 * progression manager at its start step, and coin credits depend on that manager's multiplier. The
 * restore and start-step tests load the scene themselves, because they look at the state before
 * any step.
 */
#include "game/core/economy/currency_data.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/storage/save_file.h"
#include "game/core/economy/weapon_upgrade_manager.h"
#include "tests/game/core/core_world.h"

namespace valdrek::gamecore_test {
namespace {

using testing::TestWorld;

class CurrencyDataTest : public ::testing::Test {
 protected:
  CurrencyDataTest() { WriteEconomyContent(content_); }

  // Opens the economy scene and runs the start steps, so the multiplier is computed.
  TestWorld& Open(const EconomyOptions& o) {
    // The world must exist before `wallet()` is used, since `Instance` is dereferenced unchecked.
    world_ = content_.MakeWorld();
    EXPECT_TRUE(world_->LoadSceneJson("economy", EconomyScene(o)))
        << Joined(Lines(world_->log(), LogLevel::Error));
    // Before this step the wallet has no progression manager and the power multiplier is not
    // computed.
    world_->Step();
    return *world_;
  }
  CurrencyData& wallet() { return *CurrencyData::Instance; }

  CoreContent content_;
  std::unique_ptr<TestWorld> world_;
};

TEST_F(CurrencyDataTest, CoinsAreMultipliedByPowerAndWhileActiveByTheReward) {
  struct Case {
    int power_level;
    bool reward_active;
    float reward;
    double credited;  // for addCoins(100)
  };
  const Case cases[] = {
      {100, false, 0, 200},                // multiplier exactly 2
      {100, true, 2, 400},                 //
      {100, false, 2, 200},                // an inactive reward does not count
      {100, true, 0, 0},                   // an active reward of 0 takes everything
      {50, false, 0, 150},                 //
      {1, false, 0, 100.999999046325684},  // the float nearest 1.01 lies just below it
      {1, true, 3, 302.999997138977051},   //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.power_level) + " reward " + std::to_string(c.reward) +
                 (c.reward_active ? " on" : " off"));
    EconomyOptions o;
    o.power_level = c.power_level;
    o.reward_active = c.reward_active;
    o.reward = c.reward;
    Open(o);
    wallet().Coins = 1000;
    wallet().addCoins(100);
    // Starting from 1000 and measuring the difference shows that the multipliers act on the credit
    // and not on the balance: an active reward of 0 credits 0 and leaves the 1000.
    EXPECT_NEAR((wallet().Coins - LargeNumber(1000)).ToDouble(), c.credited, 1e-9);
    // Closes this world before the next `Open`, whose assignment would otherwise build the new one
    // while the old still lives.
    world_.reset();
  }
  // A little less than 101, not 101.
  Open({});
  wallet().addCoins(100);
  EXPECT_LT(wallet().Coins, LargeNumber(101));
  EXPECT_GT(wallet().Coins, LargeNumber(100.99999));
}

TEST_F(CurrencyDataTest, ExactCreditsAtMultiplierTwo) {
  EconomyOptions o;
  o.power_level = 100;
  Open(o);
  wallet().addCoins(100);
  EXPECT_EQ(wallet().Coins, LargeNumber(200));
  wallet().CoinMultiplier_Reward_Active = true;
  wallet().CoinMultiplier_Reward = 2;
  wallet().addCoins(100);
  // The reward is read at the time of the credit: 200 from before, plus 100 x 2 x 2 = 400.
  EXPECT_EQ(wallet().Coins, LargeNumber(600));
}

TEST_F(CurrencyDataTest, TestCoinsAreMultipliedLikeIncomeAndDiamondsAreNot) {
  struct Case {
    int power_level;
    bool reward_active;
    double coins;
  };
  const Case cases[] = {{100, false, 2000000}, {100, true, 4000000}, {50, false, 1500000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.power_level);
    EconomyOptions o;
    o.power_level = c.power_level;
    o.reward_active = c.reward_active;
    o.reward = 2;
    Open(o);
    wallet().AddTestCoins();
    // The base amount is 1000000 coins, so power 2 and reward 2 give 4000000, while the 100000
    // diamonds stay the same in every case.
    EXPECT_EQ(wallet().Coins, LargeNumber(c.coins));
    EXPECT_EQ(wallet().Diamonds, LargeNumber(100000));
    world_.reset();
  }
}

TEST_F(CurrencyDataTest, DiamondsAndPlanetPartsAreAddedAsTheyCome) {
  EconomyOptions o;
  o.power_level = 100;
  o.reward_active = true;
  o.reward = 5;
  Open(o);
  wallet().addDiamonds(3);
  wallet().addDiamonds(LargeNumber::FromParts(2.5, 30));
  // Both multipliers are well above 1 here (power 2, reward 5), so a diamond credit that used
  // either would miss this sum.
  EXPECT_EQ(wallet().Diamonds, LargeNumber::FromParts(2.5, 30) + LargeNumber(3));
  wallet().addPlanetParts(4);
  wallet().addPlanetParts(6);
  EXPECT_EQ(wallet().planetParts, LargeNumber(10));
  EXPECT_TRUE(wallet().Coins.IsZero());
}

TEST_F(CurrencyDataTest, HugeAmountsDoNotOverflow) {
  EconomyOptions o;
  o.power_level = 100;
  Open(o);
  const LargeNumber huge = LargeNumber::FromParts(4.0, 300);
  wallet().addCoins(huge);
  wallet().addCoins(huge);
  // Each credit is 4e300 x 2 = 8e300, and the two add up to 1.6e301.
  EXPECT_EQ(wallet().Coins, LargeNumber::FromParts(1.6, 301));
}

TEST_F(CurrencyDataTest, TakesTheProgressionManagerAtItsStartStep) {
  world_ = content_.MakeWorld();
  ASSERT_TRUE(world_->LoadSceneJson("economy", EconomyScene({})));
  EXPECT_FALSE(wallet().weaponUpgradeManager);
  world_->Step();
  EXPECT_EQ(wallet().weaponUpgradeManager.get(), WeaponUpgradeManager::Instance.get());
  // Rules out that the comparison above passed with both pointers null.
  ASSERT_TRUE(wallet().weaponUpgradeManager);
}

TEST_F(CurrencyDataTest, WithoutAProgressionManagerTheMultiplierIsOne) {
  EconomyOptions o;
  o.with_weapons = false;
  o.reward_active = true;
  o.reward = 3;
  Open(o);
  wallet().addCoins(100);
  // 100 x 1 x 3: the reward still counts when there is no power multiplier to apply.
  EXPECT_EQ(wallet().Coins, LargeNumber(300));
}

TEST_F(CurrencyDataTest, ASecondWalletRemovesItself) {
  TestWorld& w = Open({});
  CurrencyData* first = CurrencyData::Instance.get();
  GameObject& copy = w.engine().CreateGameObject("Wallet2");
  copy.AddComponent<CurrencyData>();
  EXPECT_EQ(CurrencyData::Instance.get(), first);
  // The newcomer gives way at once as `Instance`, but its object is looked for only after a step
  // has run.
  w.Step();
  EXPECT_EQ(w.FindObject("Wallet2"), nullptr);
}

TEST_F(CurrencyDataTest, RestoreLoadsOnlyTheKeysThatExist) {
  world_ = content_.MakeWorld();
  SaveFile& f = world_->engine().saveFile();
  f.SaveLargeNumber("walletCoins", LargeNumber(41));
  f.SaveBool("walletCoinMultiplier_Reward_Active", true);
  EconomyOptions o;
  o.reward = 1.75f;
  ASSERT_TRUE(world_->LoadSceneJson("economy", EconomyScene(o)));
  wallet().Diamonds = 9;
  // Only two keys were written. The reward of 1.75 from the scene and the 9 diamonds set by hand
  // have none, so they must survive the restore.
  wallet().RestoreState();
  EXPECT_EQ(wallet().Coins, LargeNumber(41));
  EXPECT_TRUE(wallet().CoinMultiplier_Reward_Active);
  EXPECT_EQ(wallet().CoinMultiplier_Reward, 1.75f);
  EXPECT_EQ(wallet().Diamonds, LargeNumber(9));
  EXPECT_TRUE(wallet().planetParts.IsZero());
}

TEST_F(CurrencyDataTest, DeleteSaveRemovesTheFileAndKeepsTheWallet) {
  Open({});
  wallet().Coins = 5;
  wallet().CaptureState();
  SaveFile& f = world_->engine().saveFile();
  ASSERT_TRUE(f.KeyExists("walletCoins"));
  wallet().deleteSave();
  EXPECT_FALSE(f.KeyExists("walletCoins"));
  EXPECT_EQ(wallet().Coins, LargeNumber(5));
  // Capturing again writes the balance back, so deleting the save does not stop later saves.
  wallet().CaptureState();
  EXPECT_EQ(f.LoadLargeNumber("walletCoins"), LargeNumber(5));
}

}  // namespace
}  // namespace valdrek::gamecore_test
