/*
 * Tests a counter that eases its text towards an amount in the wallet. CurrencyStat reads the
 * amount of its currency from CurrencyData, moves currentAmount linearly towards it over
 * lerpDuration, which is one second in these scenes unless set, and writes the short form to the
 * text. A target that changes during an ease replaces the end but keeps the start and the time
 * already spent. Frames last a quarter second, so each one is 25% of an ease.
 */
#include "game/presentation/counters/currency_stat.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/core/economy/currency_data.h"
#include "tests/game/presentation/presentation_world.h"

namespace valdrek::presentation_test {
namespace {

using testing::TestWorld;

// A wallet and one counter on a text; a quarter-second frame keeps the times exact.
std::string CounterScene(const std::string& currency, const std::string& coins,
                         const std::string& extra_fields = "") {
  // extra_fields lands right after the last field of CurrencyStat, so it must begin with a comma.
  // The amounts 7 and 12 differ, so a counter that follows the wrong one is caught.
  return R"({"objects": [
    {"name": "Wallet", "components": [{"type": "CurrencyData", "fields": {
      "Coins": )" +
         coins + R"(, "Diamonds": 7, "planetParts": 12}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Counter", "components": [{"type": "Text"}, {"type": "CurrencyStat", "fields": {
        "currency": ")" +
         currency + R"(", "currencyText": "/Canvas/Counter")" + extra_fields + R"(}}]}]}]})";
}

class CurrencyStatTest : public ::testing::Test {
 protected:
  // Replaces any earlier world and looks the pointers up again, so one test can open several
  // scenes.
  void Open(const std::string& scene) {
    testing::TestWorldOptions o;
    o.frame_time = 0.25;
    world_ = OpenScene(scene, o);
    stat_ = world_->Find<CurrencyStat>();
    wallet_ = world_->Find<CurrencyData>();
    ASSERT_NE(stat_, nullptr);
    ASSERT_NE(wallet_, nullptr);
  }
  double Shown() const { return stat_->currentAmount.ToDouble(); }
  // The type needs its namespace here, because inside the class the name Text means this method.
  std::string Text() const { return world_->Find<valdrek::Text>()->text; }

  std::unique_ptr<TestWorld> world_;
  CurrencyStat* stat_ = nullptr;
  CurrencyData* wallet_ = nullptr;
};

TEST_F(CurrencyStatTest, RisesLinearlyToTheRestoredWalletInOneSecond) {
  Open(CounterScene("Coins", "5000"));
  // The first frame only starts the ease and still shows 0; then each adds 5000 / 4 = 1250. The
  // second 5000 shows that it stops at the target.
  const double expected[] = {0, 1250, 2500, 3750, 5000, 5000};
  for (double want : expected) {
    world_->Step();
    EXPECT_DOUBLE_EQ(Shown(), want);
  }
  EXPECT_FALSE(stat_->isLerping);
  EXPECT_EQ(Text(), "5k");
}

TEST_F(CurrencyStatTest, ATargetThatMovesMidEaseKeepsTheStartAndJumps) {
  Open(CounterScene("Coins", "100"));
  world_->Step(3);  // the ease began in the first frame; half a second later it shows 50
  EXPECT_DOUBLE_EQ(Shown(), 50);
  EXPECT_EQ(Text(), "50");
  wallet_->Coins = 300;
  world_->Step();
  // 0 + (300 - 0) * 0.75 = 225, a jump of 175 in one frame, because neither the start nor the
  // elapsed time is reset.
  EXPECT_DOUBLE_EQ(Shown(), 225);  // three quarters of the way to the new target
  world_->Step();
  EXPECT_DOUBLE_EQ(Shown(), 300);
  EXPECT_FALSE(stat_->isLerping);
}

TEST_F(CurrencyStatTest, TheWorkedMidEaseChange) {
  Open(CounterScene("Coins", "100"));
  world_->Step(2);
  wallet_->Coins = 300;  // becomes 300 in the frame at half a second
  world_->Step();
  // Half of the new target: 0 + 300 * 0.5.
  EXPECT_DOUBLE_EQ(Shown(), 150);
  world_->Step(2);
  EXPECT_DOUBLE_EQ(Shown(), 300);
  EXPECT_FALSE(stat_->isLerping);
}

TEST_F(CurrencyStatTest, APurchaseEasesTheCounterDown) {
  Open(CounterScene("Coins", "300"));
  // Five frames finish the rise to 300, so the purchase starts a new ease and does not bend a
  // running one.
  world_->Step(6);
  wallet_->Coins = 100;
  // The first 300 is the frame in which the ease begins; after it, 200 / 4 = 50 goes each frame.
  const double expected[] = {300, 250, 200, 150, 100};
  for (double want : expected) {
    world_->Step();
    EXPECT_DOUBLE_EQ(Shown(), want);
  }
}

TEST_F(CurrencyStatTest, EachKindFollowsItsWalletAmount) {
  struct Case {
    const char* currency;
    double shown;
    std::string text;
  };
  // None has no amount in the wallet, so its target stays 0, shown as 0.00.
  for (const Case& c :
       {Case{"Diamonds", 7, "7"}, Case{"PlanetParts", 12, "12"}, Case{"None", 0, "0.00"}}) {
    Open(CounterScene(c.currency, "100"));
    world_->Step(8);
    EXPECT_DOUBLE_EQ(Shown(), c.shown) << c.currency;
    EXPECT_EQ(Text(), c.text) << c.currency;
  }
}

TEST_F(CurrencyStatTest, ACounterOfKindNoneEasesToATargetSetOtherwise) {
  // A counter of kind None leaves its target alone, so the 42 from the scene survives.
  Open(CounterScene("None", "100", R"(, "targetAmount": 42)"));
  world_->Step(8);
  EXPECT_DOUBLE_EQ(Shown(), 42);
}

TEST_F(CurrencyStatTest, ATimeScaleOfZeroHoldsARunningEase) {
  Open(CounterScene("Coins", "100"));
  world_->Step(3);
  ASSERT_DOUBLE_EQ(Shown(), 50);
  Time::set_timeScale(0);
  // Ten seconds of frames at scale 0 add nothing to the elapsed time, and the ease stays open.
  world_->Step(40);
  EXPECT_DOUBLE_EQ(Shown(), 50);
  EXPECT_TRUE(stat_->isLerping);
  Time::set_timeScale(1);
  // The half second still missing is two frames.
  world_->Step(2);
  EXPECT_DOUBLE_EQ(Shown(), 100);
}

TEST_F(CurrencyStatTest, ADurationOfZeroFromCodeShowsTheTargetAtOnce) {
  Open(CounterScene("Coins", "100"));
  // Set after the load, which refuses a zero, so the ease itself has to cope with a duration it
  // cannot divide by.
  stat_->lerpDuration = 0;
  world_->Step();
  EXPECT_DOUBLE_EQ(Shown(), 100);
  EXPECT_FALSE(stat_->isLerping);
  EXPECT_EQ(Text(), "100");
}

TEST(CurrencyStatContentTest, ADurationOfZeroIsRefusedWhenTheSceneLoads) {
  for (const char* duration : {"0", "-1"}) {
    TestWorld world;
    EXPECT_FALSE(world.LoadSceneJson(
        "scene", CounterScene("Coins", "100", std::string(R"(, "lerpDuration": )") + duration)));
    const auto errors = Lines(world.log(), LogLevel::Error);
    // Exactly one error: the checks below look for both the rule and the component's name in it.
    ASSERT_EQ(errors.size(), 1u) << Joined(errors);
    EXPECT_NE(errors[0].find("lerpDuration must be greater than 0"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find("CurrencyStat"), std::string::npos) << errors[0];
  }
}

TEST(CurrencyStatLerpTest, IsLinearInLargeNumbers) {
  EXPECT_DOUBLE_EQ(CurrencyStat::LargeNumberLerp(0, 100, 0.5).ToDouble(), 50);
  // 300 + (100 - 300) * 0.25 = 250, so a falling ease uses the same formula.
  EXPECT_DOUBLE_EQ(CurrencyStat::LargeNumberLerp(300, 100, 0.25).ToDouble(), 250);
  // Beyond 1 it goes past the target (the counter stops it there).
  EXPECT_DOUBLE_EQ(CurrencyStat::LargeNumberLerp(0, 100, 1.5).ToDouble(), 150);
  const LargeNumber big = LargeNumber::FromParts(2, 40);
  // Half of the way halves the first part and leaves the 40 as it is; the comparison is made in
  // LargeNumber, with no trip through double.
  EXPECT_EQ(CurrencyStat::LargeNumberLerp(0, big, 0.5), LargeNumber::FromParts(1, 40));
}

}  // namespace
}  // namespace valdrek::presentation_test
