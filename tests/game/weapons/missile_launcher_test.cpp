/*
 * Taps the screen over a loaded weapons world and follows a launch from the tap to the payout:
 * marker and missile leave their pools, the missile goes off, coins arrive, and both clones go
 * back. Automatic fire is checked against the same tapEvent counter as manual taps. Timing is
 * counted in frames of 1/60 s.
 */
#include "game/weapons/missile_launcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/pool/template_pool.h"
#include "game/core/economy/currency_data.h"
#include "game/core/level/game_play_manager.h"
#include "game/weapons/missile.h"
#include "tests/game/weapons/weapons_world.h"

namespace valdrek {
namespace {

using testing::PoolNamed;

constexpr Vector2 kScreenCentre{540, 960};  // the planet sits in the middle of the screen

class MissileLauncherTest : public testing::WeaponsWorldTest {
 protected:
  void SetUp() override {
    WeaponsWorldTest::SetUp();
    launcher_ = world_.Find<MissileLauncher>();
    ASSERT_NE(launcher_, nullptr);
    launcher_->tapEvent.AddListener([this] { ++taps_; });
  }
  TemplatePool& markers() { return PoolNamed(world_, "MissileMarker"); }
  TemplatePool& missiles() { return PoolNamed(world_, "Missile"); }
  // A missile that has gone off can stay out of its pool for a moment, so isHit is what tells it
  // from one in flight. Gives null when none is flying.
  Missile* FlyingMissile() {
    for (auto* m : world_.engine().FindObjectsOfType<Missile>())
      if (!m->isHit) return m;
    return nullptr;
  }

  MissileLauncher* launcher_ = nullptr;
  int taps_ = 0;
};

TEST_F(MissileLauncherTest, TheLauncherStartsTheLevel) {
  // No tap is needed: the flag is already up once SetUp has run.
  EXPECT_TRUE(GamePlayManager::Instance->hasGameStarted);
}

TEST_F(MissileLauncherTest, ATapOnThePlanetLaunchesOneMissileAtAMarkerOnTheSurface) {
  // The hint has to be showing beforehand, or finding it hidden after the tap would prove nothing.
  ASSERT_TRUE(launcher_->tutorialObject->activeSelf());
  world_.Tap(kScreenCentre);
  world_.Step();
  ASSERT_EQ(markers().ActiveCount(), 1);
  ASSERT_EQ(missiles().ActiveCount(), 1);
  EXPECT_EQ(taps_, 1);
  EXPECT_FALSE(launcher_->tutorialObject->activeSelf());

  Missile* missile = FlyingMissile();
  ASSERT_NE(missile, nullptr);
  Transform& marker = *missile->target;
  EXPECT_EQ(marker.parent(), &launcher_->transform());
  EXPECT_EQ(missile->transform().parent(), &launcher_->transform());
  // The tap ray meets the planet on its side toward the camera; the marker's up axis is the
  // surface normal there, which points back at the camera.
  EXPECT_LT(marker.position().z, 0);
  EXPECT_NEAR(glm::dot(marker.up(), Vector3(0, 0, -1)), 1.0f, 1e-3f);
  // The missile starts on the sphere around the planet's centre.
  const float r = math::Distance(missile->transform().position(), Vector3(0, 0, 0));
  // The missile may already have flown for one frame when it is measured, so the tolerance is one
  // frame of travel plus rounding: at a velocity of 30 that is 0.5 + 0.001.
  EXPECT_NEAR(r, launcher_->spawnDistance, missile->velocity / 60.0f + 1e-3f);
}

TEST_F(MissileLauncherTest, ATapThatMeetsNothingDoesNothing) {
  world_.Tap(Vector2(5, 5));
  world_.Step(2);
  EXPECT_EQ(markers().ActiveCount(), 0);
  EXPECT_EQ(missiles().ActiveCount(), 0);
  EXPECT_EQ(taps_, 0);
  EXPECT_TRUE(launcher_->tutorialObject->activeSelf());
}

TEST_F(MissileLauncherTest, ATappedMissilePaysWhenItGoesOffAndReturnsWithItsMarker) {
  const LargeNumber before = CurrencyData::Instance->Coins;
  world_.Tap(kScreenCentre);
  // Stops on the frame that pays, within 600 frames (10 s), so the explosion and marker checks
  // below see the state of that very frame.
  ASSERT_TRUE(world_.StepUntil([&] { return CurrencyData::Instance->Coins != before; }, 600));
  EXPECT_EQ(PoolNamed(world_, "MissileExplosion").ActiveCount(), 1);
  EXPECT_EQ(markers().ActiveCount(), 0) << "the marker goes back when its missile goes off";
  world_.StepSeconds(0.1);
  EXPECT_EQ(missiles().ActiveCount(), 0) << "0.05 s after going off";
}

TEST_F(MissileLauncherTest, AutomaticTapsLaunchAtOnceAndThenAtTheirRate) {
  ASSERT_TRUE(launcher_->autoFireButton->activeSelf());
  launcher_->ActivateAutoFire();
  EXPECT_EQ(taps_, 1);
  EXPECT_FALSE(launcher_->autoFireButton->activeSelf());
  EXPECT_TRUE(launcher_->tutorialObject->activeSelf()) << "automatic taps leave the hint";
  // Rounded because the rate is a fraction of a second: 0.5 s would give 30 frames, with the count
  // still at 1 after 29 and at 2 after 30.
  const int rateFrames = static_cast<int>(std::lround(launcher_->autoFireRate * 60));
  world_.Step(rateFrames - 1);
  EXPECT_EQ(taps_, 1);
  world_.Step();
  EXPECT_EQ(taps_, 2);
  // Restarting halfway exposes a leftover timer: at 30 frames per shot the old schedule would fire
  // 15 frames later, inside the stretch that must stay quiet.
  world_.Step(rateFrames / 2);
  launcher_->ActivateAutoFire();  // restarts: one at once, then the full rate
  EXPECT_EQ(taps_, 3);
  world_.Step(rateFrames - 1);
  EXPECT_EQ(taps_, 3);
  world_.Step();
  EXPECT_EQ(taps_, 4);
}

TEST_F(MissileLauncherTest, TapsStillLaunchAndPayAfterTheLevelIsWon) {
  // Set by hand, so the planet is still there to be tapped.
  GamePlayManager::Instance->hasWonLevel = true;
  const LargeNumber before = CurrencyData::Instance->Coins;
  world_.Tap(kScreenCentre);
  world_.Step();
  EXPECT_EQ(missiles().ActiveCount(), 1);
  EXPECT_TRUE(world_.StepUntil([&] { return CurrencyData::Instance->Coins != before; }, 600));
}

}  // namespace
}  // namespace valdrek
