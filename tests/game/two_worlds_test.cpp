// Two engines in one process keep their managers apart: each world's game scene finds its own
// wallet and save driver, earns on its own and saves into its own data folder.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/storage/save_file.h"
#include "game/core/economy/currency_data.h"
#include "game/core/level/game_manager.h"
#include "game/core/saving/saving_loading_test.h"
#include "tests/game/core/core_world.h"

namespace valdrek::gamecore_test {
namespace {

using testing::TestWorld;

TEST(TwoWorldsTest, EachWorldKeepsItsOwnManagersAndItsOwnSave) {
  RegisterCoreTestTypes();
  TestWorld a;
  ASSERT_TRUE(a.LoadScene("game")) << Joined(Lines(a.log(), LogLevel::Error));
  a.Step();
  CurrencyData* wallet_a = CurrencyData::Instance.get();
  ASSERT_NE(wallet_a, nullptr);

  TestWorld b;
  ASSERT_TRUE(b.LoadScene("game")) << Joined(Lines(b.log(), LogLevel::Error));
  b.Step();
  CurrencyData* wallet_b = CurrencyData::Instance.get();
  ASSERT_NE(wallet_b, nullptr);
  EXPECT_NE(wallet_a, wallet_b);
  // Neither wallet took the other for a second copy and destroyed itself.
  EXPECT_NE(b.Find<CurrencyData>(), nullptr);
  a.engine().MakeCurrent();
  EXPECT_EQ(CurrencyData::Instance.get(), wallet_a);
  EXPECT_NE(a.Find<CurrencyData>(), nullptr);

  a.engine().MakeCurrent();
  CurrencyData::Instance->Coins = LargeNumber(10);
  a.Focus(false);
  b.engine().MakeCurrent();
  CurrencyData::Instance->Coins = LargeNumber(20);
  b.Focus(false);

  for (auto* w : {&a, &b}) {
    w->engine().MakeCurrent();
    const std::string key = CurrencyData::Instance->ID() + "Coins";
    ASSERT_TRUE(w->engine().saveFile().KeyExists(key)) << key;
  }
  a.engine().MakeCurrent();
  EXPECT_EQ(CurrencyData::Instance->Coins, LargeNumber(10));
  EXPECT_EQ(GameManager::Instance->gameObject().scene(), &a.engine().activeScene());
  b.engine().MakeCurrent();
  EXPECT_EQ(CurrencyData::Instance->Coins, LargeNumber(20));
  EXPECT_EQ(GameManager::Instance->gameObject().scene(), &b.engine().activeScene());
  EXPECT_TRUE(Lines(a.log(), LogLevel::Error).empty()) << Joined(Lines(a.log(), LogLevel::Error));
  EXPECT_TRUE(Lines(b.log(), LogLevel::Error).empty()) << Joined(Lines(b.log(), LogLevel::Error));
}

}  // namespace
}  // namespace valdrek::gamecore_test
