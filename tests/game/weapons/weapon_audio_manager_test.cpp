/*
 * Checks which weapon sounds are let through, which clip they play and when their pooled objects
 * return. Shots share the clock timer_01 and hits share timer_02; a sound that plays sets its
 * clock back to 0, and a later one must wait until the clock has passed its own delay. Tests
 * therefore set a clock high to let a sound through, or read it for 0 to learn that one played.
 * Objects out of the pool are compared with a count taken beforehand.
 */
#include "game/weapons/weapon_audio_manager.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/pool/template_pool.h"
#include "game/weapons/weapon_audio_object.h"
#include "game/weapons/weapon_controller.h"
#include "tests/game/weapons/weapons_world.h"

namespace valdrek {
namespace {

class WeaponAudioManagerTest : public testing::WeaponsWorldTest {
 protected:
  void SetUp() override {
    WeaponsWorldTest::SetUp();
    audio_ = WeaponAudioManager::instance.get();
    ASSERT_NE(audio_, nullptr);
  }
  // A ship at `at` facing away from the planet.
  WeaponController& Ship(int k, Vector3 at) {
    // The third argument is the point the ship looks at. Declaring Ship here hides the base's
    // version, so that one is called by its full name.
    return WeaponsWorldTest::Ship(k, at, at + Vector3(0, 0, -100));
  }
  int Out() { return WeaponsWorldTest::Out("WeaponAudioObject"); }
  // Sounds out of the pool now playing `clip`.
  int Playing(const AudioClip* clip) {
    // Clips are compared by pointer, so two objects playing the same asset both count.
    int n = 0;
    for (auto* o : world_.engine().FindObjectsOfType<WeaponAudioObject>())
      if (o->audioSource->clip.get() == clip) ++n;
    return n;
  }

  WeaponAudioManager* audio_ = nullptr;
};

TEST_F(WeaponAudioManagerTest, AShotCooldownLongerThanTheRateLetsAboutEverySecondShotSound) {
  audio_->vulcanDelay = 0.1f;
  WeaponController& c = Ship(0, Vector3(0, 0, -14));
  audio_->timer_01 = 1;  // long quiet before the burst
  c.Fire();
  // The first shot is fired inside Fire itself, before a frame has run, so it has to be looked for
  // here and not in the loop.
  int heard = audio_->timer_01 == 0 ? 1 : 0;
  for (int f = 0; f < 60; ++f) {
    world_.Step();
    if (audio_->timer_01 == 0) ++heard;  // a sound played in this frame's timer step
  }
  c.Stop();
  // 13 shots, one at once and 12 over 60 frames, lie about 5 frames (0.083 s) apart. One gap is
  // below the 0.1 s delay and two gaps (0.167 s) are above it, so shots 1, 3, 5 and so on to 13
  // sound: 7.
  EXPECT_EQ(heard, 7) << "13 shots, every second one heard";
}

TEST_F(WeaponAudioManagerTest, AFastShipKeepsTheSharedShotClockFromReachingASlowerShipsDelay) {
  // The vulcan passes its 0.05 s delay at its next shot and resets the shared clock, which
  // therefore stays short of the 0.2 s the solo gun waits for.
  audio_->vulcanDelay = 0.05f;
  audio_->soloGunDelay = 0.2f;
  WeaponController& vulcan = Ship(0, Vector3(0, 0, -14));
  WeaponController& solo = Ship(1, Vector3(0, 5, -14));
  vulcan.Fire();
  solo.Fire();
  int soloHeard = 0;
  for (int f = 0; f < 120; ++f) {
    world_.Step();
    // Adds up over frames, so one sound lasting 10 frames would count 10 times; that is enough for
    // a test that expects zero.
    soloHeard += Playing(audio_->soloGunShot.get());
  }
  vulcan.Stop();
  solo.Stop();
  EXPECT_EQ(soloHeard, 0);
  // Shows that the silence of the solo gun is not the silence of the whole manager.
  EXPECT_GT(Playing(audio_->vulcanShot.get()), 0);
}

TEST_F(WeaponAudioManagerTest, TheShotAndHitClocksRunApart) {
  audio_->timer_01 = 0.5f;
  audio_->timer_02 = 0.5f;
  audio_->VulcanHit(Vector3(0, 0, 0));
  EXPECT_EQ(audio_->timer_02, 0);
  EXPECT_EQ(audio_->timer_01, 0.5f);
  // Filled up again because the hit above emptied it; the untouched 0.5 at the end shows that a
  // shot leaves the hit clock alone.
  audio_->timer_02 = 0.5f;
  audio_->VulcanShot(Vector3(0, 0, 0));
  EXPECT_EQ(audio_->timer_01, 0);
  EXPECT_EQ(audio_->timer_02, 0.5f);
}

TEST_F(WeaponAudioManagerTest, MutedShotsAndHitsTakeNoObjectButBurstSoundsStillPlay) {
  audio_->canPlay = false;
  // Both clocks are far past the delays, which leaves canPlay as the reason for the silence.
  audio_->timer_01 = audio_->timer_02 = 10;
  const int out = Out();
  audio_->VulcanShot(Vector3(0, 0, 0));
  audio_->SeekerHit(Vector3(0, 0, 0));
  EXPECT_EQ(Out(), out);
  audio_->PlasmaBeamClose(Vector3(0, 0, 0));
  EXPECT_EQ(Out(), out + 1);
  audio_->FlameGunLoop(Vector3(0, 0, 0), nullptr, nullptr);
  // The plasma sound above took one object and the flame loop takes two more, hence 3.
  EXPECT_EQ(Out(), out + 3);
}

TEST_F(WeaponAudioManagerTest, EachOfThreeHitClipsIsDrawnAThirdOfTheTime) {
  // Three different clips borrowed from other weapons, so that a comparison by clip can tell the
  // draws apart.
  std::array<Ref<AudioClip>, 3> clips{audio_->vulcanHit[0], audio_->vulcanHit[1],
                                      audio_->soloGunHit[0]};
  audio_->laserImpulseHit.assign(clips.begin(), clips.end());
  // Without a delay, calls in the same frame get through, though no time passes between them.
  audio_->laserImpulseHitDelay = 0;
  std::array<int, 3> count{};
  for (int i = 0; i < 1500; ++i) {
    audio_->LaserImpulseHit(Vector3(0, 0, 0));
    WeaponAudioObject* newest = nullptr;
    for (auto* o : world_.engine().FindObjectsOfType<WeaponAudioObject>())
      if (o->isChecking && o->audioSource->time() == 0) newest = o;
    ASSERT_NE(newest, nullptr);
    for (size_t k = 0; k < 3; ++k)
      if (newest->audioSource->clip == clips[k]) ++count[k];
    if (i % 50 == 49) world_.Step(20);  // let the pool take its objects back
  }
  for (int n : count) {
    // A fair draw gives 500 of 1500 with a standard deviation of about 18, so a margin of 70 is
    // nearly four deviations.
    EXPECT_GT(n, 430);
    EXPECT_LT(n, 570);
  }
}

TEST_F(WeaponAudioManagerTest, ASoundGoesBackShortlyAfterItsClipEnds) {
  audio_->timer_01 = 10;
  const int out = Out();
  audio_->SoloGunShot(Vector3(0, 0, 0));
  ASSERT_EQ(Out(), out + 1);
  WeaponAudioObject* sound = nullptr;
  for (auto* o : world_.engine().FindObjectsOfType<WeaponAudioObject>())
    if (o->audioSource->clip == audio_->soloGunShot) sound = o;
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->transform().parent(), &audio_->transform());
  AudioSource& source = *sound->audioSource;
  // Pitch changes the playing time: a 1 s clip at pitch 1.25 lasts 0.8 s, or 48 frames.
  const float length = audio_->soloGunShot->length / source.pitch;
  const int frames = static_cast<int>(std::ceil(length * 60));
  world_.Step(frames - 1);
  EXPECT_EQ(Out(), out + 1);
  // Ends two frames past the clip's length, the slack allowed for the object's return.
  world_.Step(3);
  EXPECT_EQ(Out(), out);
}

TEST_F(WeaponAudioManagerTest, AnEmptyHitListPlaysNothingAndTheObjectGoesBack) {
  audio_->sniperHit.clear();
  // The clock is past the delay, so the empty list is what the call runs into.
  audio_->timer_02 = 10;
  const int out = Out();
  audio_->SniperHit(Vector3(0, 0, 0));
  world_.Step(3);
  EXPECT_EQ(Out(), out);
}

TEST_F(WeaponAudioManagerTest, ASecondManagerRemovesItself) {
  GameObject& copy = world_.engine().CreateGameObject("Second sounds");
  copy.AddComponent<WeaponAudioManager>();
  // A Ref can be asked whether its object still exists, which a plain pointer to a destroyed
  // object cannot.
  const Ref<GameObject> second(&copy);
  world_.Step();
  EXPECT_EQ(WeaponAudioManager::instance.get(), audio_);
  EXPECT_FALSE(second);
}

}  // namespace
}  // namespace valdrek
