/*
 * Tests the start, win and loss signals of GamePlayManager and the scene-bound calls that follow
 * from them. The fixture opens a scene in a TestWorld, takes the manager from Instance and adds
 * listeners that count the three events. Start and loss raise their event within the call. A win
 * sets its flag and resets both purchase buttons at once, but its event follows after 1.5 s of
 * game time, so the win tests step an exact number of frames and check both sides of the limit.
 */
#include "game/core/level/game_play_manager.h"
#include "game/fleet/button_add_ship.h"
#include "game/fleet/button_merge.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/storage/preferences.h"
#include "game/core/economy/purchase_level.h"
#include "game/core/level/game_manager.h"
#include "tests/game/core/core_world.h"

namespace valdrek::gamecore_test {
namespace {

using testing::TestWorld;

// The gameplay manager with both purchase buttons; `won_binding` adds a scene-bound listener
// of the win event (the game manager's NextLevel) to the event's fields.
std::string PlayScene(const std::string& won_binding = "") {
  std::string fields = R"("button_AddShip": "/Buttons/AddShip", "button_Merge": "/Buttons/Merge")";
  // The text is spliced in after a comma, so it must be a complete JSON member, name and value,
  // without a comma of its own.
  if (!won_binding.empty()) fields += ", " + won_binding;
  return R"json({"objects": [
    {"name": "GamePlayManager", "components": [{"type": "GamePlayManager", "fields": {)json" +
         fields + R"json(}}]},
    {"name": "Buttons", "children": [
      {"name": "AddShip", "components": [{"type": "Button_AddShip", "fields": {"buttonLevel": 3}}]},
      {"name": "Merge", "components": [{"type": "Button_Merge", "fields": {"buttonLevel": 4}}]}]}
  ]})json";
}

class GamePlayManagerTest : public ::testing::Test {
 protected:
  TestWorld& Open(const std::string& scene = PlayScene(), double frame_time = 1.0 / 60) {
    testing::TestWorldOptions options;
    options.frame_time = frame_time;
    world_ = content_.MakeWorld(options);
    EXPECT_TRUE(world_->LoadSceneJson("play", scene))
        << Joined(Lines(world_->log(), LogLevel::Error));
    // Points into the loaded scene, so it is valid until that scene or the world is gone; Open
    // must run again before the next use.
    gpm_ = GamePlayManager::Instance.get();
    EXPECT_NE(gpm_, nullptr);
    gpm_->levelStartEvent.AddListener([this] { ++starts_; });
    gpm_->levelWonEvent.AddListener([this] { ++wins_; });
    gpm_->levelLostEvent.AddListener([this] { ++losses_; });
    return *world_;
  }
  Button_AddShip& addShip() { return *world_->Find<Button_AddShip>(); }
  Button_Merge& merge() { return *world_->Find<Button_Merge>(); }

  CoreContent content_;
  std::unique_ptr<TestWorld> world_;
  GamePlayManager* gpm_ = nullptr;
  // Open does not clear these, so a test that opens several worlds has to reset them itself.
  int starts_ = 0, wins_ = 0, losses_ = 0;
};

TEST_F(GamePlayManagerTest, WakeTakesTheInstanceAndSetsFrameRateAndTouch) {
  TestWorld& w = Open();
  EXPECT_EQ(GamePlayManager::Instance.get(),
            w.FindObject("GamePlayManager")->GetComponent<GamePlayManager>());
  EXPECT_EQ(w.engine().settings().targetFrameRate, 60);
  EXPECT_FALSE(w.engine().settings().multiTouchEnabled);
  EXPECT_FALSE(gpm_->hasGameStarted);
  EXPECT_FALSE(gpm_->hasWonLevel);
  EXPECT_FALSE(gpm_->hasLevelLost);

  // A second copy removes itself, but sets the frame rate and touch as well.
  w.engine().settings().targetFrameRate = 30;
  w.engine().settings().multiTouchEnabled = true;
  GameObject& copy = w.engine().CreateGameObject("Copy");
  // Wake runs inside AddComponent, which is why the settings can be checked before any step. The
  // copy's object disappears later, so that check follows a step.
  copy.AddComponent<GamePlayManager>();
  EXPECT_EQ(w.engine().settings().targetFrameRate, 60);
  EXPECT_FALSE(w.engine().settings().multiTouchEnabled);
  EXPECT_EQ(GamePlayManager::Instance.get(), gpm_);
  w.Step();
  EXPECT_EQ(w.FindObject("Copy"), nullptr);
  EXPECT_EQ(GamePlayManager::Instance.get(), gpm_);
}

TEST_F(GamePlayManagerTest, StartGameRaisesTheStartEventOnce) {
  TestWorld& w = Open();
  w.Step();
  // Moved away from 60 so that the value found after the call must have been set by StartGame and
  // not left over from wake.
  w.engine().settings().targetFrameRate = 30;
  gpm_->StartGame();
  EXPECT_TRUE(gpm_->hasGameStarted);
  EXPECT_EQ(starts_, 1);
  EXPECT_EQ(w.engine().settings().targetFrameRate, 60);
  w.engine().settings().targetFrameRate = 30;
  gpm_->StartGame();
  EXPECT_EQ(starts_, 1);
  EXPECT_EQ(w.engine().settings().targetFrameRate, 30);  // a later call does nothing at all
}

TEST_F(GamePlayManagerTest, ASecondWinResetsNothingAndOneWinEventFollowsAfterNinetyFrames) {
  TestWorld& w = Open();
  w.Step();
  gpm_->levelWon();
  EXPECT_TRUE(gpm_->hasWonLevel);
  EXPECT_EQ(addShip().buttonLevel, 0);
  EXPECT_EQ(merge().buttonLevel, 0);

  // Set after the first win has reset them to 0, so a second reset would be visible.
  addShip().buttonLevel = 5;
  merge().buttonLevel = 6;
  w.Step(10);
  gpm_->levelWon();
  EXPECT_EQ(addShip().buttonLevel, 5);
  EXPECT_EQ(merge().buttonLevel, 6);

  // 1.5 s at 60 frames per second after the first call.
  w.Step(79);
  EXPECT_EQ(wins_, 0);
  EXPECT_EQ(CountExact(w.log(), LogLevel::Info, "Won"), 0);
  w.Step();
  EXPECT_EQ(wins_, 1);
  EXPECT_EQ(CountExact(w.log(), LogLevel::Info, "Won"), 1);
  EXPECT_TRUE(gpm_->hasWonLevel);
  // Long enough for a second wait, begun by the second call, to have ended as well.
  w.Step(300);
  EXPECT_EQ(wins_, 1);
  EXPECT_EQ(CountExact(w.log(), LogLevel::Info, "Won"), 1);
  EXPECT_TRUE(Lines(w.log(), LogLevel::Error).empty());
}

TEST_F(GamePlayManagerTest, TheWinEventComesOneAndAHalfSecondsAfterTheWin) {
  struct Case {
    double frame_time;
    int frames;
  };
  // The frame counts are 1.5 s divided by the frame time: 1.5 / 0.01 = 150 and 1.5 / 0.025 = 60.
  for (const Case& c : {Case{1.0 / 60, 90}, Case{0.01, 150}, Case{0.025, 60}}) {
    SCOPED_TRACE(c.frame_time);
    TestWorld& w = Open(PlayScene(), c.frame_time);
    // Some frames pass first, so a wait measured from the scene's start instead of from the win
    // would end too early.
    w.Step(3);
    gpm_->levelWon();
    w.Step(c.frames - 1);
    EXPECT_EQ(wins_, 0);
    w.Step();
    EXPECT_EQ(wins_, 1);
    wins_ = 0;
    world_.reset();
  }
}

TEST_F(GamePlayManagerTest, TheWinWaitIsGameTime) {
  TestWorld& w = Open();
  w.Step();
  gpm_->levelWon();
  w.Step(45);
  Time::set_timeScale(0);
  // These 500 frames add nothing to the wait at time scale 0. The event comes after 45 + 45 = 90
  // frames in which time moves.
  w.Step(500);
  EXPECT_EQ(wins_, 0);
  Time::set_timeScale(1);
  w.Step(44);
  EXPECT_EQ(wins_, 0);
  w.Step();
  EXPECT_EQ(wins_, 1);
}

TEST_F(GamePlayManagerTest, TheWinEventRunsTheGameManagersNextLevelThroughSceneData) {
  // The 10 s delay keeps the reload out of the test, so gm stays valid after NextLevel has run.
  const std::string scene = R"json({"objects": [
    {"name": "GameManager", "components": [{"type": "GameManager", "fields": {"nextLevelLoadDelay": 10}}]},
    {"name": "GamePlayManager", "components": [{"type": "GamePlayManager", "fields": {
      "levelWonEvent": [{"target": "/GameManager", "method": "NextLevel"}],
      "levelStartEvent": [{"target": "/GameManager", "method": "StartGame"}]}}]}]})json";
  content_.WriteLevels(2);
  TestWorld& w = Open(scene);
  w.Step();
  Preferences& prefs = w.engine().preferences();
  GameManager* gm = w.Find<GameManager>();
  ASSERT_NE(gm, nullptr);
  gpm_->StartGame();
  EXPECT_TRUE(gm->gameStarted);
  // Without buttons the win still goes ahead.
  gpm_->levelWon();
  w.Step(89);
  // The missing entry at frame 89 shows that NextLevel waits for the event and is not run by
  // levelWon itself.
  EXPECT_FALSE(prefs.HasKey("currentLevel"));
  w.Step();
  EXPECT_EQ(prefs.GetInt("currentLevel"), 1);
  EXPECT_EQ(prefs.GetInt("levelPathNumber"), 2);
  EXPECT_TRUE(gm->gameWin);
}

TEST_F(GamePlayManagerTest, LossIsRaisedOnceAndLeavesTheOtherFlags) {
  TestWorld& w = Open();
  w.Step();
  gpm_->levelLost();
  gpm_->levelLost();
  EXPECT_TRUE(gpm_->hasLevelLost);
  EXPECT_EQ(losses_, 1);
  EXPECT_FALSE(gpm_->hasWonLevel);
  EXPECT_FALSE(gpm_->hasGameStarted);
  // Resetting the purchase levels belongs to a win; after a loss the buttons keep their scene
  // values.
  EXPECT_EQ(addShip().buttonLevel, 3);
  EXPECT_EQ(merge().buttonLevel, 4);
  // A lost level can still be won later: the flags are independent.
  gpm_->levelWon();
  EXPECT_TRUE(gpm_->hasWonLevel);
}

// The game's own scene: the level change saves before it reloads, so the win's resets reach the
// file whether or not a focus change saved in between.
TEST(GamePlayManagerGameSceneTest, TheWinResetOfThePurchaseLevelsIsSavedByTheLevelChange) {
  RegisterCoreTestTypes();
  for (bool focus_save_after_win : {false, true}) {
    SCOPED_TRACE(focus_save_after_win);
    TestWorld w;
    ASSERT_TRUE(w.LoadScene("game")) << Joined(Lines(w.log(), LogLevel::Error));
    w.Step();
    w.Find<Button_AddShip>()->buttonLevel = 5;
    w.Find<Button_Merge>()->buttonLevel = 2;
    // Losing focus saves, so the levels 5 and 2 are stored before the win. If the resets to 0 were
    // not saved later, the reloaded scene would bring these old values back.
    w.Focus(false);
    GamePlayManager::Instance->levelWon();
    EXPECT_EQ(w.Find<Button_AddShip>()->buttonLevel, 0);
    EXPECT_EQ(w.Find<Button_Merge>()->buttonLevel, 0);
    if (focus_save_after_win) w.Focus(true);
    const Ref<GamePlayManager> old = GamePlayManager::Instance;
    ASSERT_TRUE(w.StepUntil([&] { return !old && GamePlayManager::Instance; }, 300));
    // Looked up again because the buttons from before the reload were destroyed with their scene.
    EXPECT_EQ(w.Find<Button_AddShip>()->buttonLevel, 0);
    EXPECT_EQ(w.Find<Button_Merge>()->buttonLevel, 0);
  }
}

}  // namespace
}  // namespace valdrek::gamecore_test
