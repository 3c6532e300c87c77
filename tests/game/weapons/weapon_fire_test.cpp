/*
 * Checks the automatic fire cycle of a ship: a wait, a burst, then income paid at the burst's end.
 * The tests start the cycle, stop it at a chosen frame in one of two ways, and record on which
 * later frames the weapon began firing and the wallet grew. StopAutoFire drops the running cycle
 * with its income, while StopFire silences the weapon but lets the cycle finish and pay. The
 * remaining tests cover the single manual shot, the ship's return to its pool and a frozen time
 * scale.
 */
#include "game/weapons/weapon_fire.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/pool/template_pool.h"
#include "engine/tween/tweens.h"
#include "game/core/economy/currency_data.h"
#include "game/weapons/weapon_controller.h"
#include "tests/game/weapons/weapons_world.h"

namespace valdrek {
namespace {

using testing::ControllerOf;
using testing::FireOf;
using testing::kAway;
using testing::kAwayAim;
using testing::PlaceShip;
using testing::PoolNamed;

// Frames (counted from the start of the cycle) in which something happened.
struct Timeline {
  std::vector<int> fired;  // the weapon went from idle to firing
  std::vector<int> paid;   // the wallet grew
};

class WeaponFireTest : public testing::WeaponsWorldTest {
 protected:
  void SetUp() override {
    WeaponsWorldTest::SetUp();
    ship_ = &PlaceShip(world_, 0, kAway, kAwayAim);
    // This frame passes before any test starts the fire, so it is not part of a counted cycle.
    world_.Step();
  }
  WeaponFire& fire() { return FireOf(*ship_); }
  WeaponController& weapon() { return ControllerOf(*ship_); }
  // Returned by value, so a reading taken before a step keeps the old amount to compare with.
  LargeNumber coins() { return CurrencyData::Instance->Coins; }

  // Steps `frames` frames and writes down when the weapon started and when coins came.
  Timeline Watch(int frames) {
    Timeline t;
    for (int f = 1; f <= frames; ++f) {
      // Both readings are taken before the step. Only the change from idle to firing is noted, so
      // the repeats within a burst add nothing, and a burst already running when Watch begins does
      // not appear in fired.
      const bool wasFiring = weapon().timerID != -1;
      const LargeNumber before = coins();
      world_.Step();
      if (!wasFiring && weapon().timerID != -1) t.fired.push_back(f);
      if (coins() != before) t.paid.push_back(f);
    }
    return t;
  }

  GameObject* ship_ = nullptr;
};

// The wait is 60 frames and the burst 120, together 180. Starts therefore fall on 60, 60 + 180 and
// 60 + 360, and payments on multiples of 180. The two spare frames let the payment at 540 show,
// and the watch ends before the next start at 600.
TEST_F(WeaponFireTest, WithTheDefaultsABurstCycleTakesThreeSecondsAndPaysAtItsEnd) {
  fire().StartAutoFire();
  const Timeline t = Watch(9 * 60 + 2);
  EXPECT_EQ(t.fired, (std::vector<int>{60, 240, 420}));
  EXPECT_EQ(t.paid, (std::vector<int>{180, 360, 540}));
}

TEST_F(WeaponFireTest, ASecondStartIsIgnored) {
  fire().StartAutoFire();
  fire().StartAutoFire();
  const Timeline t = Watch(3 * 60 + 2);
  EXPECT_EQ(t.paid, (std::vector<int>{180}));
}

TEST_F(WeaponFireTest, StopAutoFireBeforeABurstCancelsItAndItsIncome) {
  fire().StartAutoFire();
  // Halfway through the 60-frame wait. The 360 frames watched afterwards would hold two full
  // cycles if the routine were still alive.
  world_.Step(30);
  fire().StopAutoFire();
  const Timeline t = Watch(6 * 60);
  EXPECT_TRUE(t.fired.empty());
  EXPECT_TRUE(t.paid.empty());
  EXPECT_FALSE(fire().autoFireStarted);
}

TEST_F(WeaponFireTest, StopAutoFireInABurstStopsTheWeaponAtOnceAndPaysNothing) {
  fire().StartAutoFire();
  world_.Step(90);
  ASSERT_NE(weapon().timerID, -1);
  // Set by hand, so that the clearing done by StopAutoFire can be seen whether or not a flame has
  // hit anything.
  weapon().hasDamagedFlame = true;
  fire().StopAutoFire();
  EXPECT_EQ(weapon().timerID, -1);
  EXPECT_FALSE(weapon().hasDamagedFlame);
  EXPECT_TRUE(Watch(6 * 60).paid.empty());
}

// The stop comes 30 frames into a burst. The new cycle must not inherit that progress: it fires on
// 60 and pays on 180, counted from the second start.
TEST_F(WeaponFireTest, AStartRightAfterAStopBeginsWithTheFullWait) {
  fire().StartAutoFire();
  world_.Step(90);
  fire().StopAutoFire();
  fire().StartAutoFire();
  const Timeline t = Watch(3 * 60 + 2);
  EXPECT_EQ(t.fired, (std::vector<int>{60}));
  EXPECT_EQ(t.paid, (std::vector<int>{180}));
}

TEST_F(WeaponFireTest, StopFireInABurstStillPaysThatBurstAndThenEnds) {
  fire().StartAutoFire();
  world_.Step(90);  // half a second into the first burst
  fire().StopFire();
  EXPECT_EQ(weapon().timerID, -1) << "the weapon stops at once";
  const Timeline t = Watch(6 * 60);
  // The burst began on frame 60 and would end on 180, so 90 of its frames were left at the stop.
  EXPECT_EQ(t.paid, (std::vector<int>{90}));
  EXPECT_TRUE(t.fired.empty());
  EXPECT_FALSE(fire().burstRoutineRunning());
}

// The stop lands in the wait, with 30 frames of it left. The burst then starts on 30 and pays 120
// frames later, on 150, and no further burst follows.
TEST_F(WeaponFireTest, StopFireBeforeABurstStillFiresAndPaysThatBurst) {
  fire().StartAutoFire();
  world_.Step(30);
  fire().StopFire();
  const Timeline t = Watch(6 * 60);
  EXPECT_EQ(t.fired, (std::vector<int>{30}));
  EXPECT_EQ(t.paid, (std::vector<int>{150}));
}

TEST_F(WeaponFireTest, AStartAfterStopFireKeepsOneRoutineAndOneIncomePerBurst) {
  fire().StartAutoFire();
  world_.Step(90);
  fire().StopFire();
  fire().StartAutoFire();  // the finishing routine carries on as the new cycle
  const Timeline t = Watch(6 * 60);
  // The old burst pays on 90, then the normal cycle follows: 60 frames of wait to 150, 120 of
  // burst to 270, and the next start on 330. A second routine would show as extra entries.
  EXPECT_EQ(t.paid, (std::vector<int>{90, 270}));
  EXPECT_EQ(t.fired, (std::vector<int>{150, 330}));
}

TEST_F(WeaponFireTest, TheBenchFirePaysOnceAtOnceAndLeavesTheWeaponFiring) {
  const LargeNumber before = coins();
  // No frame is stepped here, so the payment and the first shot both have to happen inside the
  // call.
  fire().Fire();
  EXPECT_NE(coins(), before);
  EXPECT_NE(weapon().timerID, -1);
  fire().StopFire();
  EXPECT_EQ(weapon().timerID, -1);
}

TEST_F(WeaponFireTest, ReturningTheShipStopsItsFireAndCancelsItsTweensUncompleted) {
  fire().StartAutoFire();
  world_.Step(90);
  bool completed = false;
  // Counted before the ship's tween exists, so returning to this number means that tween is gone
  // and no other was touched.
  const int others = Tweens::ActiveCount();
  DOMove(ship_->transform(), Vector3(5, 5, 5), 2.0f).OnComplete([&] { completed = true; });
  TemplatePool::Despawn(*ship_, 0);
  EXPECT_FALSE(fire().autoFireStarted);
  EXPECT_EQ(weapon().timerID, -1);
  EXPECT_EQ(Tweens::ActiveCount(), others);
  // Five seconds, well past the tween's two, so a tween that was merely left running would have
  // completed by now.
  world_.Step(300);
  EXPECT_FALSE(completed);
}

TEST_F(WeaponFireTest, TimeScaleZeroFreezesTheCycleAndTheRepeats) {
  fire().StartAutoFire();
  world_.Step(90);
  TemplatePool& shots = PoolNamed(world_, "VulcanProjectile");
  const int out = shots.ActiveCount();
  Time::set_timeScale(0);
  const Timeline frozen = Watch(600);
  EXPECT_TRUE(frozen.paid.empty());
  // An equal count means that no new shot was fired; the 600 frozen frames would otherwise hold
  // many repeats.
  EXPECT_EQ(shots.ActiveCount(), out);
  Time::set_timeScale(1);
  const Timeline resumed = Watch(120);
  // The cycle had run 90 of its 180 frames before the freeze, and the frozen frames count for
  // nothing, so 90 remain.
  EXPECT_EQ(resumed.paid, (std::vector<int>{90}));
}

}  // namespace
}  // namespace valdrek
