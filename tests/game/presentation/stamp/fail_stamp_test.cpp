/*
 * Plays the level-lost sequence in a small scene and checks each of its stages against the clock:
 * shaking, the stamp fading in, the restart event and the sound. Most tests open the fixture,
 * report a loss through GamePlayManager and step to chosen times, while a listener records when
 * the restart event fires. Two tests stand apart from the fixture, one without a gameplay manager
 * and one in the real game scene, where the event has to reload the level.
 */
#include "game/presentation/stamp/fail_stamp.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/core/level/game_manager.h"
#include "game/core/level/game_play_manager.h"
#include "tests/game/presentation/presentation_world.h"

namespace valdrek::presentation_test {
namespace {

// The stamp, its camera and sound, and a gameplay manager; frames of 1/100 s.
std::string StampScene(bool with_image, bool with_manager = true) {
  // The text stops inside the FailStamp fields so that the image link can be added or left out.
  // The stamp starts inactive, with zero alpha in the last two digits of its colour.
  std::string objects = R"(
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -32],
     "components": [{"type": "Camera"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Stamp", "active": false, "position": [540, 960, 0],
       "components": [{"type": "Image", "fields": {"color": "#d32f2f00"}}]}]},
    {"name": "Stamper", "components": [
      {"type": "AudioSource", "fields": {"clip": "assets/audio/level_lost"}},
      {"type": "FailStamp", "fields": {"cam": "/Main Camera", "failAudio": "/Stamper")";
  if (with_image) objects += R"(, "failStamp": "/Canvas/Stamp")";
  // Closes the fields, the component, the component list and the Stamper object, in that order.
  objects += "}}]}";
  if (with_manager)
    objects += R"(, {"name": "GamePlayManager", "components": [{"type": "GamePlayManager"}]})";
  return R"({"objects": [)" + objects + "]}";
}

class FailStampTest : public ::testing::Test {
 protected:
  // Without with_image only the link to the image is missing. The Image object is still in the
  // scene, so image_ is found either way, even though it is inactive.
  void Open(bool with_image = true) {
    testing::TestWorldOptions o;
    o.frame_time = 0.01;
    world_ = std::make_unique<testing::TestWorld>(o);
    ASSERT_TRUE(world_->LoadSceneJson("scene", StampScene(with_image)));
    world_->Step();
    stamp_ = world_->Find<FailStamp>();
    image_ = world_->Find<Image>();
    cam_ = &world_->FindObject("Main Camera")->transform();
    stamp_->restartEvent.AddListener([this] { restarts_.push_back(Elapsed()); });
    // Taken after the start step. The tests report the loss before stepping again, so Elapsed()
    // also counts from the loss.
    start_ = world_->engine().clock().timeAsDouble();
  }
  // Hundredths are not exact in binary, so the summed time can end a hair below a whole frame.
  // StepTo allows for 1e-6 s, or it could take one frame too many.
  double Elapsed() const { return world_->engine().clock().timeAsDouble() - start_; }
  // Steps to `seconds` after the loss.
  void StepTo(double seconds) {
    while (Elapsed() < seconds - 1e-6) world_->Step();
  }
  bool SoundPlaying() const { return world_->Find<AudioSource>()->isPlaying(); }

  std::unique_ptr<testing::TestWorld> world_;
  FailStamp* stamp_ = nullptr;
  Image* image_ = nullptr;
  Transform* cam_ = nullptr;
  std::vector<double> restarts_;
  double start_ = 0;
};

TEST_F(FailStampTest, TheLevelLostSequenceRunsOnItsTimeline) {
  Open();
  GamePlayManager::Instance->levelLost();
  EXPECT_TRUE(stamp_->stampActive);
  EXPECT_TRUE(image_->gameObject().activeSelf());  // shown at once, still transparent
  StepTo(0.2);
  EXPECT_NE(cam_->position(), (Vector3{0, 0, -32}));                 // the camera shakes
  EXPECT_NE(image_->transform().localRotation(), math::Identity());  // and so does the stamp
  EXPECT_FLOAT_EQ(image_->alpha(), 0);
  StepTo(0.5);
  // Compared exactly: the shake has to put the camera back where it was and may leave no offset
  // behind.
  EXPECT_EQ(cam_->position(), (Vector3{0, 0, -32}));
  StepTo(1.1);
  EXPECT_FLOAT_EQ(image_->alpha(), 0);
  StepTo(1.25);
  EXPECT_GT(image_->alpha(), 0);
  EXPECT_LT(image_->alpha(), 1);
  EXPECT_TRUE(restarts_.empty());
  StepTo(1.4);
  ASSERT_EQ(restarts_.size(), 1u);
  // The tolerance is one frame of 0.01 s and a little for rounding.
  EXPECT_NEAR(restarts_[0], 1.4, 0.011);
  EXPECT_FLOAT_EQ(image_->alpha(), 1);
  EXPECT_FALSE(SoundPlaying());
  // 1.59 and 1.61 lie one frame on either side of 1.6 s, which pins the start of the sound to 0.2
  // s after the restart event.
  StepTo(1.59);
  EXPECT_FALSE(SoundPlaying());
  StepTo(1.61);
  EXPECT_TRUE(SoundPlaying());  // after the restart event
  StepTo(1.5 + 0.2);
  EXPECT_EQ(image_->transform().localRotation(), math::Identity());
}

TEST_F(FailStampTest, ItRunsOncePerScene) {
  Open();
  GamePlayManager::Instance->levelLost();
  StepTo(2);
  // Asks for the sequence directly, after the first run is over. The 2 s that follow would be
  // enough for a second restart event, which comes 1.4 s into a run.
  stamp_->dead();
  StepTo(4);
  EXPECT_EQ(restarts_.size(), 1u);
}

TEST_F(FailStampTest, OnceDisabledItStaysSilent) {
  Open();
  // Enabling the component again does not undo what disabling did: the loss no longer reaches it.
  stamp_->set_enabled(false);
  stamp_->set_enabled(true);
  GamePlayManager::Instance->levelLost();
  StepTo(2);
  EXPECT_FALSE(stamp_->stampActive);
  EXPECT_TRUE(restarts_.empty());
}

TEST_F(FailStampTest, WithoutACameraTheRestStillPlays) {
  Open();
  // Clears only the stamp's own reference. The camera object stays in the scene, so cam_ is still
  // valid and can show that nothing moved it at 0.2 s, when it would otherwise be shaking.
  stamp_->cam.reset();
  GamePlayManager::Instance->levelLost();
  StepTo(0.2);
  EXPECT_EQ(cam_->position(), (Vector3{0, 0, -32}));
  StepTo(1.5);
  EXPECT_EQ(restarts_.size(), 1u);
}

TEST_F(FailStampTest, WithoutItsImageTheLossStillRestartsOnTime) {
  Open(false);
  GamePlayManager::Instance->levelLost();
  // Counted before any further step, so the missing image is reported during the loss itself.
  EXPECT_EQ(Lines(world_->log(), LogLevel::Error).size(), 1u);
  StepTo(1.39);
  EXPECT_TRUE(restarts_.empty());
  StepTo(1.41);
  EXPECT_EQ(restarts_.size(), 1u);
}

TEST(FailStampNoManagerTest, WithoutAGameplayManagerItSaysSoOnce) {
  testing::TestWorld world;
  ASSERT_TRUE(world.LoadSceneJson("scene", StampScene(true, false)));
  // Several steps, so that a complaint repeated on each frame would show up as more than one line.
  world.Step(3);
  const auto errors = Lines(world.log(), LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no GamePlayManager"), std::string::npos);
}

// In the game scene the restart event runs the game manager's restart: the level reloads.
TEST(FailStampGameSceneTest, ALostLevelReloadsTheGameScene) {
  testing::TestWorld world;
  ASSERT_TRUE(world.LoadScene("game")) << Joined(Lines(world.log(), LogLevel::Error));
  world.Step(2);
  GameManager* before = GameManager::Instance.get();
  ASSERT_NE(before, nullptr);
  GamePlayManager::Instance->levelLost();
  world.StepSeconds(1.3);
  EXPECT_FALSE(before->gameOver);
  // The restart event at 1.4 s orders the restart, and the scene reloads.
  ASSERT_TRUE(world.StepUntil([&] { return before->gameOver; }, 10));
  // Compares addresses only and does not touch the old manager, which may be gone by then. A null
  // instance would end this wait too, hence the check that follows.
  ASSERT_TRUE(world.StepUntil([&] { return GameManager::Instance.get() != before; }, 20));
  EXPECT_NE(GameManager::Instance.get(), nullptr);
  EXPECT_TRUE(Lines(world.log(), LogLevel::Error).empty())
      << Joined(Lines(world.log(), LogLevel::Error));
}

}  // namespace
}  // namespace valdrek::presentation_test
