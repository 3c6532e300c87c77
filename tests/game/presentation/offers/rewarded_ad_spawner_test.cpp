/*
 * Runs the spawner through long stretches of simulated time and checks when the coin and diamond
 * offers appear and vanish. The fixture opens the scene, takes the start step and notes the time,
 * and the tests then measure from that moment. An offer counts as shown when its object is active,
 * so the checks see what the spawner did to the scene as well as its own fields.
 */
#include "game/presentation/offers/rewarded_ad_spawner.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "tests/game/presentation/offers/offers_world.h"

namespace valdrek::presentation_test {
namespace {

class RewardedAdSpawnerTest : public ::testing::Test {
 protected:
  // Must run first in a test: the pointers and the zero point of Since() are set here, after the
  // start step.
  void Open(OffersOptions o = {}) {
    world_ = OpenOffers(o);
    world_->Step();  // the start step, at 0.25 s
    spawner_ = world_->Find<RewardedAdSpawner>();
    coin_ = world_->FindObject("CoinOffer");
    diamond_ = world_->FindObject("DiamondOffer");
    started_ = Time::time();
  }
  // Seconds since the start step.
  float Since() const { return Time::time() - started_; }
  // Null means that neither offer is active; the coin offer is looked at first.
  GameObject* Shown() const {
    if (coin_->activeSelf()) return coin_;
    if (diamond_->activeSelf()) return diamond_;
    return nullptr;
  }
  // Steps until an offer is shown (or hidden); returns the seconds since the start step.
  float StepUntilShown(bool shown) {
    // The limit makes a spawner that does not act fail here instead of stepping on without end.
    EXPECT_TRUE(world_->StepUntil([&] { return (Shown() != nullptr) == shown; }, 100000));
    return Since();
  }

  std::unique_ptr<testing::TestWorld> world_;
  RewardedAdSpawner* spawner_ = nullptr;
  GameObject* coin_ = nullptr;
  GameObject* diamond_ = nullptr;
  float started_ = 0;
};

TEST_F(RewardedAdSpawnerTest, FirstAtFiveMinutesForTwoThenEverySevenMinutes) {
  OffersOptions o;
  o.reset_on_reward = false;
  Open(o);
  EXPECT_EQ(Shown(), nullptr);  // both start hidden
  // spawnDelay holds a point in game time, not a length.
  EXPECT_FLOAT_EQ(spawner_->spawnDelay, started_ + 300);
  EXPECT_FLOAT_EQ(StepUntilShown(true), 300);
  EXPECT_TRUE(spawner_->isSpawned);
  EXPECT_TRUE(spawner_->isDisplaying);
  EXPECT_EQ(Shown() == coin_, spawner_->currentRewardType == RewardType::coins);
  EXPECT_EQ(Shown()->transform().localScale(), (Vector3{0, 0, 0}));  // it pops in
  world_->StepSeconds(0.5);
  EXPECT_EQ(Shown()->transform().localScale(), (Vector3{1, 1, 1}));
  // Shown at 300 s for 120 s, hidden at 420, then a new pause of 300 s leads to 720. The cycle is
  // 420 s long, so the third offer comes at 1140.
  EXPECT_FLOAT_EQ(StepUntilShown(false), 420);
  EXPECT_FALSE(spawner_->isSpawned);
  EXPECT_FLOAT_EQ(StepUntilShown(true), 720);
  EXPECT_FLOAT_EQ(StepUntilShown(false), 840);
  EXPECT_FLOAT_EQ(StepUntilShown(true), 1140);
}

TEST_F(RewardedAdSpawnerTest, BothKindsComeAtEvenOddsAndNeverTheAutoTap) {
  OffersOptions o;
  o.delay = 1;
  o.display = 1;
  Open(o);
  int coins = 0, diamonds = 0;
  for (int i = 0; i < 200; ++i) {
    StepUntilShown(true);
    (Shown() == coin_ ? coins : diamonds)++;
    EXPECT_NE(spawner_->currentRewardType, RewardType::autoTap);
    StepUntilShown(false);
  }
  // An even pick gives about 100 of each in 200 rounds, with a standard deviation near 7. The
  // bound of 70 lies four deviations below, so chance hardly ever fails it, while a clearly uneven
  // pick does.
  EXPECT_GT(coins, 70);
  EXPECT_GT(diamonds, 70);
}

TEST_F(RewardedAdSpawnerTest, ATimeScaleOfZeroStopsItsClock) {
  Open();
  world_->StepSeconds(200);
  Time::set_timeScale(0);
  world_->StepSeconds(1000);
  EXPECT_EQ(Shown(), nullptr);
  // The clock has to run again or the offer would not come. 200 s were counted before the stop, so
  // 100 s remain.
  Time::set_timeScale(1);
  EXPECT_FLOAT_EQ(StepUntilShown(true), 300);  // game seconds
}

TEST_F(RewardedAdSpawnerTest, AGrantedRewardHidesTheOfferAndStartsThePauseAgain) {
  Open();
  StepUntilShown(true);
  world_->StepSeconds(10);
  const float pressed = Since();
  // The reward is granted within the click, so the offer is gone before another step. With the
  // press at 310 s the next offer is due at 610 s; without the reset it would be 720.
  Shown()->GetComponent<Button>()->Click();
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_FLOAT_EQ(spawner_->spawnDelay, started_ + pressed + 300);
  EXPECT_FLOAT_EQ(StepUntilShown(true), pressed + 300);
}

TEST_F(RewardedAdSpawnerTest, ResetTimersWhileWaitingStartsAFreshPause) {
  Open();
  world_->StepSeconds(100);
  spawner_->ResetTimers();
  // The 100 s already waited are lost: 100 + 300 = 400.
  EXPECT_FLOAT_EQ(StepUntilShown(true), 400);
}

}  // namespace
}  // namespace valdrek::presentation_test
