#include "game/core/economy/weapon_upgrade_manager.h"

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/pool/template_pool.h"
#include "engine/storage/save_file.h"
#include "engine/ui/text.h"
#include "game/core/economy/currency_data.h"
#include "game/core/feedback/pool_manager.h"
#include "game/core/saving/saving_loading_test.h"
#include "tests/game/core/core_world.h"

namespace valdrek::gamecore_test {
namespace {

using testing::TestWorld;
using testing::TestWorldOptions;

class WeaponUpgradeManagerTest : public ::testing::Test {
 protected:
  WeaponUpgradeManagerTest() { WriteEconomyContent(content_); }

  // Opens the economy scene (`steps` frames: 1 runs the start steps).
  TestWorld& Open(const EconomyOptions& o, int steps = 1, TestWorldOptions options = {},
                  const std::string& extra_object = "") {
    world_ = content_.MakeWorld(options);
    std::string scene = EconomyScene(o);
    // Puts the extra object right after the first '[', ahead of the scene's own objects. The added
    // comma needs at least one object to follow it.
    if (!extra_object.empty()) scene.insert(scene.find('[') + 1, extra_object + ",");
    EXPECT_TRUE(world_->LoadSceneJson("economy", scene))
        << Joined(Lines(world_->log(), LogLevel::Error));
    world_->Step(steps);
    return *world_;
  }
  WeaponUpgradeManager& weapons() { return *WeaponUpgradeManager::Instance; }
  CurrencyData& wallet() { return *CurrencyData::Instance; }
  TemplatePool& pool(const std::string& name) {
    // Neither lookup is checked, so the name must belong to an object in the open scene that
    // carries a TemplatePool.
    return *world_->FindObject(name)->GetComponent<TemplatePool>();
  }
  std::string multiplierText() {
    return world_->FindObject("MultiplierText")->GetComponent<Text>()->text;
  }
  // Current level of each weapon in index order; a freshly opened economy scene gives {0, 3}.
  std::vector<int> Levels() {
    std::vector<int> out;
    for (const auto& w : weapons().weaponDataLists) out.push_back(w.weaponLevel);
    return out;
  }

  CoreContent content_;
  std::unique_ptr<TestWorld> world_;
};

TEST_F(WeaponUpgradeManagerTest, MultiplierAndItsTextFollowThePowerLevel) {
  struct Case {
    int level;
    float multiplier;
    const char* text;
  };
  const Case cases[] = {{1, 1.01f, "x1.01"}, {10, 1.1f, "x1.1"}, {50, 1.5f, "x1.5"},
                        {100, 2.0f, "x2"},   {0, 1.0f, "x1"},    {250, 3.5f, "x3.5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EconomyOptions o;
    o.power_level = c.level;
    // No step yet, so the text still holds the scene's placeholder.
    Open(o, 0);
    EXPECT_EQ(multiplierText(), "?");  // computed at the start step, not at wake
    world_->Step();
    // Level 250 gives 250 x 0.01 + 1 = 3.5, so the multiplier is not capped at the 2 of level 100.
    // Level 0 leaves it at 1.
    EXPECT_EQ(weapons().GlobalDamageMultiplier, c.multiplier);
    EXPECT_EQ(multiplierText(), c.text);
    world_.reset();
  }
}

TEST_F(WeaponUpgradeManagerTest, AddToDamageMultiplierRaisesTheLevelAndRecomputes) {
  EconomyOptions o;
  o.power_level = 9;
  Open(o);
  EXPECT_EQ(multiplierText(), "x1.09");
  // Unlike a plain write to the level, this call also refreshes the multiplier and its text: 9
  // becomes 10, x1.09 becomes x1.1.
  weapons().AddToDamageMultiplier();
  EXPECT_EQ(weapons().GlobalDamageMultiplierLevel, 10);
  EXPECT_EQ(weapons().GlobalDamageMultiplier, 1.1f);
  EXPECT_EQ(multiplierText(), "x1.1");
}

TEST_F(WeaponUpgradeManagerTest, LevelsAtTheIntMaximumStayThereWhenRaised) {
  // Only a file brings a level there; a press must not wrap it to the most negative level.
  Open({});
  const int top = std::numeric_limits<int>::max();
  weapons().GlobalDamageMultiplierLevel = top;
  weapons().AddToDamageMultiplier();
  EXPECT_EQ(weapons().GlobalDamageMultiplierLevel, top);
  EXPECT_GT(weapons().GlobalDamageMultiplier, 1.0f);
  ASSERT_FALSE(weapons().weaponDataLists.empty());
  weapons().weaponDataLists[0].weaponLevel = top;
  weapons().AddShipLevel(0);
  EXPECT_EQ(weapons().weaponDataLists[0].weaponLevel, top);
}

TEST_F(WeaponUpgradeManagerTest, SaveRestoreAndStartLeaveTheMultiplierOfTheRestoredLevel) {
  testing::TempDir data;
  TestWorldOptions options;
  // Both worlds use this one data folder, which is how the second run finds the save of the first.
  options.data_dir = data.path();
  const std::string driver =
      R"({"name": "SaveDriver", "components": [{"type": "SavingLoadingTest"}]})";
  Open({}, 1, options, driver);
  weapons().GlobalDamageMultiplierLevel = 50;
  // Losing focus makes the driver save. The level was set directly, so what has to reach the file
  // is the level 50 and not a computed multiplier.
  world_->Focus(false);
  world_.reset();

  // The next run: the driver restores level 50 at wake, the start step computes from it.
  Open({}, 0, options, driver);
  // The scene itself says power level 1, so the 50 can only come from the save.
  EXPECT_EQ(weapons().GlobalDamageMultiplierLevel, 50);
  EXPECT_EQ(weapons().GlobalDamageMultiplier, 1.0f);  // not yet computed
  world_->Step();
  EXPECT_EQ(weapons().GlobalDamageMultiplier, 0.01f * 50 + 1);
  EXPECT_EQ(multiplierText(), "x1.5");

  // A later restore loads the level but leaves the multiplier as computed.
  world_->engine().saveFile().SaveInt("weaponsGlobalDamageMultiplierLevel", 70);
  // The start step has already run and is not repeated, so the level becomes 70 while the
  // multiplier stays at the 1.5 of level 50.
  SavingLoadingTest::Instance->LoadData();
  EXPECT_EQ(weapons().GlobalDamageMultiplierLevel, 70);
  EXPECT_EQ(weapons().GlobalDamageMultiplier, 1.5f);
}

TEST_F(WeaponUpgradeManagerTest, DamageRadiusAndDepthComeFromTheCurvesAtTheWeaponLevel) {
  EconomyOptions o;
  o.power_level = 100;
  Open(o);
  EXPECT_TRUE(weapons().GetDamageValue(0).IsZero());         // the default curve at level 0
  EXPECT_EQ(weapons().GetDamageValue(1), LargeNumber(203));  // (400 + 1 + 2 + 3) / 4 x 2
  // The level counts at least once: level 0 and 1 give the same dent.
  EXPECT_FLOAT_EQ(weapons().GetRadius(0), 0.55f);
  EXPECT_FLOAT_EQ(weapons().GetDepth(0), 1.1f);
  weapons().AddShipLevel(0);
  EXPECT_NEAR(weapons().GetDamageValue(0).ToDouble(), 115.30956 * 2, 1e-4);
  EXPECT_FLOAT_EQ(weapons().GetRadius(0), 0.55f);
  EXPECT_FLOAT_EQ(weapons().GetDepth(0), 1.1f);
  EXPECT_FLOAT_EQ(weapons().GetRadius(1), 0.75f);
  EXPECT_FLOAT_EQ(weapons().GetDepth(1), 1.5f);
  EXPECT_EQ(Levels(), (std::vector<int>{1, 3}));
  // The hit intake's one look-up gives the same three.
  for (int i : {0, 1}) {
    const WeaponHit hit = weapons().GetWeaponHit(i);
    EXPECT_EQ(hit.damage, weapons().GetDamageValue(i)) << i;
    EXPECT_EQ(hit.radius, weapons().GetRadius(i)) << i;
    EXPECT_EQ(hit.depth, weapons().GetDepth(i)) << i;
  }
}

TEST_F(WeaponUpgradeManagerTest, IncomeIsCreditedWithBothMultipliersAndShownWithPowerOnly) {
  struct Case {
    int power_level;
    bool reward_active;
    double coins;
    const char* shown;
  };
  const Case cases[] = {{100, false, 200, "200"}, {100, true, 400, "200"}, {50, true, 300, "150"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.power_level);
    EconomyOptions o;
    o.power_level = c.power_level;
    o.reward_active = c.reward_active;
    o.reward = 2;
    o.diamond_chance = 0;
    Open(o);
    // Weapon 0 earns 100 at level 0. With power 2 and reward 2 the wallet gets 100 x 2 x 2 = 400,
    // while the number shows 100 x 2 = 200.
    weapons().EarnMoney(0, {300, 400, 0});
    EXPECT_EQ(wallet().Coins, LargeNumber(c.coins));
    TemplatePool& numbers = pool("IncomeText");
    ASSERT_EQ(numbers.ActiveCount(), 1);
    GameObject* number = nullptr;
    // Picks the number in use by name; the activeSelf check passes over copies that are switched
    // off. The count of 1 above makes the match unambiguous.
    world_->engine().ForEachObject([&](GameObject& go) {
      if (go.name() == "income_text" && go.activeSelf()) number = &go;
    });
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->GetComponent<Text>()->text, c.shown);
    // The number may appear up to 20 units to either side of the payment; the extra 0.001 allows
    // for float rounding.
    EXPECT_NEAR(number->transform().position().x, 300, 20.001);
    world_.reset();
  }
}

TEST_F(WeaponUpgradeManagerTest, CertainDiamondChanceDropsOneToFourEveryPayment) {
  EconomyOptions o;
  o.diamond_chance = 1;
  Open(o);
  std::set<int> drops;
  // 200 payments make it practically certain that an evenly drawn amount takes all four values,
  // which the set comparison at the end needs.
  for (int i = 0; i < 200; ++i) {
    // Diamonds pile up over the loop, so each drop is the difference from the balance before its
    // payment.
    const LargeNumber before = wallet().Diamonds;
    weapons().EarnMoney(1, {0, 0, 0});
    // Whole amounts, read back through a decimal mantissa.
    const double raw = (wallet().Diamonds - before).ToDouble();
    const int drop = static_cast<int>(std::lround(raw));
    ASSERT_NEAR(raw, drop, 1e-9);
    ASSERT_GE(drop, 1);
    ASSERT_LE(drop, 4);
    drops.insert(drop);
    // Each drop flies a diamond icon in from the payment.
    EXPECT_EQ(pool("Diamond").ActiveCount(), i + 1);
  }
  EXPECT_EQ(drops, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(WeaponUpgradeManagerTest, ZeroDiamondChanceDropsOnlyOnARandomValueOfExactlyZero) {
  EconomyOptions o;
  o.diamond_chance = 0;
  Open(o);
  // Without a pool manager a payment draws nothing but the diamond chance.
  weapons().poolManager = nullptr;
  // A chance of 0 still lets a draw of exactly 0 win, so this part relies on none of these 5000
  // draws being 0.
  for (int i = 0; i < 5000; ++i) weapons().EarnMoney(0, {0, 0, 0});
  EXPECT_TRUE(wallet().Diamonds.IsZero());

  // Bring the generator to the draw just before its next exact 0 (one draw in 2^24):
  // search ahead on a copy, keeping a snapshot now and then to replay from.
  RandomSource probe = world_->engine().random();
  // `snapshot` plus `since_snapshot` draws is the same position in the sequence as `probe`; the
  // loop keeps this true.
  RandomSource snapshot = probe;
  int64_t since_snapshot = 0;
  for (;;) {
    // Moves the snapshot forward after 0xFFFFF draws, which keeps the replay below 2^20 draws
    // however far away the 0 lies.
    if ((since_snapshot & 0xFFFFF) == 0xFFFFF) {
      snapshot = probe;
      since_snapshot = 0;
    }
    // The draw that gives 0 is not counted, so replaying `since_snapshot` draws stops just before
    // it.
    if (probe.value() == 0.0f) break;
    ++since_snapshot;
  }
  for (int64_t i = 0; i < since_snapshot; ++i) snapshot.value();
  // The next value the engine draws is now the 0, and the payment below spends it on the diamond
  // chance. An extra draw in between would lose it.
  world_->engine().random() = snapshot;
  weapons().EarnMoney(0, {0, 0, 0});
  EXPECT_GE(wallet().Diamonds, LargeNumber(1));
  EXPECT_LE(wallet().Diamonds, LargeNumber(4));
}

TEST_F(WeaponUpgradeManagerTest, OutOfRangeIndicesReportAndYieldNothing) {
  EconomyOptions o;
  o.diamond_chance = 1;
  Open(o);
  world_->log().Clear();
  for (int i : {-1, 2, 99}) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(weapons().GetDamageValue(i).IsZero());
    EXPECT_EQ(weapons().GetRadius(i), 0.0f);
    EXPECT_EQ(weapons().GetDepth(i), 0.0f);
    weapons().EarnMoney(i, {0, 0, 0});
    weapons().AddShipLevel(i);
  }
  EXPECT_EQ(Lines(world_->log(), LogLevel::Error).size(), 15u);
  for (int i : {-1, 2, 99}) {
    world_->log().Clear();
    const WeaponHit hit = weapons().GetWeaponHit(i);
    EXPECT_TRUE(hit.damage.IsZero()) << i;
    EXPECT_EQ(hit.radius, 0.0f) << i;
    EXPECT_EQ(hit.depth, 0.0f) << i;
    EXPECT_EQ(Lines(world_->log(), LogLevel::Error).size(), 1u) << "one line per look-up, " << i;
  }
  EXPECT_TRUE(wallet().Coins.IsZero());
  EXPECT_TRUE(wallet().Diamonds.IsZero());
  EXPECT_EQ(Levels(), (std::vector<int>{0, 3}));

  // A weapon level without its curve asset is the same kind of fault.
  weapons().weaponDataLists.push_back({});
  world_->log().Clear();
  EXPECT_TRUE(weapons().GetDamageValue(2).IsZero());
  weapons().EarnMoney(2, {0, 0, 0});
  const auto errors = Lines(world_->log(), LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("weapon index 2"), std::string::npos) << errors[0];
  EXPECT_TRUE(wallet().Coins.IsZero());
}

TEST_F(WeaponUpgradeManagerTest, RestoredWeaponLevelsReplaceTheDesignersArray) {
  struct Case {
    const char* saved;
    std::vector<int> levels;
    int errors;
  };
  const Case cases[] = {
      // As long: taken whole.
      {R"([{"weaponLevel": 7}, {"weaponLevel": 8}])", {7, 8}, 0},
      // Longer than there are weapon indices: a damaged value, read as absent.
      {R"([{"weaponLevel": 7}, {"weaponLevel": 8}, {"weaponLevel": 9}])", {0, 3}, 1},
      // Shorter: the restored levels, then the designers' entries for the rest.
      {R"([{"weaponLevel": 7}])", {7, 3}, 0},
      {R"([])", {0, 3}, 0},
      // A broken entry keeps the level its index has.
      {R"([{"weaponLevel": "high"}, {"weaponLevel": 4}])", {0, 4}, 1},
      {R"([{"weaponLevel": 1}, 5])", {1, 3}, 1},
      // A level the game never counts to, below 0 or beyond the highest.
      {R"([{"weaponLevel": -2}, {"weaponLevel": 4}])", {0, 4}, 1},
      {R"([{"weaponLevel": 1}, {"weaponLevel": 1000001}])", {1, 3}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    world_ = content_.MakeWorld();
    world_->engine().saveFile().SaveRecords("weaponsweaponDataLists",
                                            nlohmann::json::parse(c.saved));
    ASSERT_TRUE(world_->LoadSceneJson("economy", EconomyScene({})));
    weapons().RestoreState();
    EXPECT_EQ(Levels(), c.levels);
    EXPECT_EQ(static_cast<int>(Lines(world_->log(), LogLevel::Error).size()), c.errors)
        << Joined(Lines(world_->log(), LogLevel::Error));
    world_.reset();
  }
}

TEST_F(WeaponUpgradeManagerTest, StartStepTakesTheWalletAndThePoolManager) {
  Open({}, 0);
  // Both links are still empty after wake, so code that runs before the start step cannot use
  // them.
  EXPECT_FALSE(weapons().currencyData);
  EXPECT_FALSE(weapons().poolManager);
  world_->Step();
  EXPECT_EQ(weapons().currencyData.get(), CurrencyData::Instance.get());
  EXPECT_EQ(weapons().poolManager.get(), PoolManager::Instance.get());
  // The comparison above would also pass with two null pointers; this excludes that.
  EXPECT_TRUE(weapons().poolManager);
}

TEST_F(WeaponUpgradeManagerTest, ASecondManagerRemovesItself) {
  TestWorld& w = Open({});
  WeaponUpgradeManager* first = WeaponUpgradeManager::Instance.get();
  w.engine().CreateGameObject("Weapons2").AddComponent<WeaponUpgradeManager>();
  EXPECT_EQ(WeaponUpgradeManager::Instance.get(), first);
  // `Instance` is already settled when the component is added, but the object's removal is checked
  // after a step.
  w.Step();
  EXPECT_EQ(w.FindObject("Weapons2"), nullptr);
}

// The game's own scene: an income payment of weapon 0 at level 0 and power level 1. Its
// income curve starts at 12 / 4 = 3 coins, credited and shown times 1.01.
TEST(WeaponUpgradeManagerGameSceneTest, AnIncomePaymentReachesTheWalletAndTheIncomeNumber) {
  RegisterCoreTestTypes();
  TestWorld w;
  ASSERT_TRUE(w.LoadScene("game")) << Joined(Lines(w.log(), LogLevel::Error));
  w.Step();
  EXPECT_EQ(w.FindObject("DamageMultiplierText")->GetComponent<Text>()->text, "x1.01");
  CurrencyData& wallet = *CurrencyData::Instance;
  const LargeNumber before = wallet.Coins;
  // Keeps diamond drops out of the payment, apart from a draw of exactly 0.
  WeaponUpgradeManager::Instance->diamondChance = 0;
  WeaponUpgradeManager::Instance->EarnMoney(0, {0, 0, 0});
  // Measured as a difference, so the test does not depend on the coins the wallet starts with. The
  // factor is the float nearest 1.01 written out as a double.
  EXPECT_NEAR((wallet.Coins - before).ToDouble(), 3 * 1.00999999046325684, 1e-6);
  TemplatePool& numbers = *PoolManager::Instance->incomeText;
  GameObject* number = nullptr;
  w.engine().ForEachObject([&](GameObject& go) {
    // Asks the pool itself which object is in use, so the test does not depend on the template's
    // name in the game content.
    if (numbers.IsSpawned(go)) number = &go;
  });
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->GetComponent<Text>()->text, "3.03");
}

}  // namespace
}  // namespace valdrek::gamecore_test
