/*
 * Drives the level flow in small generated worlds: a stored number picks a level template, a win
 * or loss orders a reload, and the reloaded scene reads the stored numbers again. Most tests write
 * the two preference entries, load a scene built from options, take one step so that the set-up
 * runs, then check the label, the level object and the entries. The preference entries are the
 * state that survives a reload; manager fields and flags start afresh with the new scene. The last
 * two tests run on the game's own scene and templates instead of generated ones.
 */
#include "game/core/level/game_manager.h"
#include "game/fleet/button_add_ship.h"
#include "game/fleet/button_merge.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/pool/template_pool.h"
#include "engine/services/analytics.h"
#include "engine/storage/preferences.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/level/game_play_manager.h"
#include "tests/game/core/core_world.h"

namespace valdrek::gamecore_test {
namespace {

using nlohmann::json;
using testing::TestWorld;

// Knobs for the generated scene. The defaults describe normal play without waits. designers_path
// and designers_level always go into the scene, but they decide what is shown only when
// testing_switch is on; otherwise the set-up takes its numbers from the preference store.
struct FlowOptions {
  float delay = 0;
  int max_level = 50;
  bool win_runs_next_level = true;
  bool testing_switch = false;
  bool spawn_level = false;
  int designers_path = 0;
  int designers_level = 0;
  bool second_game_manager = false;
};

// A game scene cut down to what the level flow touches: the label, the black overlay, the
// loader with its panel and bar, both managers, the two purchase buttons, and a probe that
// counts scene loads.
std::string FlowScene(const FlowOptions& o) {
  // References between objects are written as scene paths, so renaming an object below means
  // changing the matching path here and in the loader's fields.
  json gm = {{"type", "GameManager"},
             {"fields",
              {{"maxLevelNumber", o.max_level},
               {"isTestingSpawnLevel", o.testing_switch},
               {"spawnLevel", o.spawn_level},
               {"levelPathNumber", o.designers_path},
               {"LevelNumber", o.designers_level},
               {"nextLevelLoadDelay", o.delay},
               {"currentLevelText", "/Canvas/LevelText"},
               {"blackFade", "/Canvas/BlackFade"},
               {"loadingSceneBar", "/LoadingSceneBar"}}}};
  json gpm_fields = {{"button_AddShip", "/Buttons/AddShip"}, {"button_Merge", "/Buttons/Merge"}};
  // This wiring is what makes levelWon() lead to a reload; the target must match the name of the
  // manager object added below.
  if (o.win_runs_next_level)
    gpm_fields["levelWonEvent"] =
        json::array({{{"target", "/GameManager"}, {"method", "NextLevel"}}});
  json objects = json::array();
  // The starting values are chosen to be told apart from results: the label holds "?", which no
  // set-up writes, the overlay starts opaque so that a fade-in is visible, and the loading panel
  // starts inactive so that its activation marks the moment a load is requested.
  objects.push_back(
      {{"name", "Canvas"},
       {"children",
        {{{"name", "LevelText"}, {"components", {{{"type", "Text"}, {"fields", {{"text", "?"}}}}}}},
         {{"name", "BlackFade"},
          {"components", {{{"type", "Image"}, {"fields", {{"color", "#000000ff"}}}}}}},
         {{"name", "LoadingPanel"},
          {"active", false},
          {"children",
           {{{"name", "LoadingBar"},
             {"components", {{{"type", "Image"}, {"fields", {{"fillAmount", 0}}}}}}}}}}}}});
  objects.push_back({{"name", "GameManager"}, {"components", {gm}}});
  // The second manager gets the same fields, so if it failed to remove itself it would set up a
  // second "Level 1", which counting objects by name would reveal.
  if (o.second_game_manager) objects.push_back({{"name", "GameManager2"}, {"components", {gm}}});
  objects.push_back({{"name", "GamePlayManager"},
                     {"components", {{{"type", "GamePlayManager"}, {"fields", gpm_fields}}}}});
  objects.push_back(
      {{"name", "Buttons"},
       {"children",
        {{{"name", "AddShip"},
          {"components", {{{"type", "Button_AddShip"}, {"fields", {{"buttonLevel", 3}}}}}}},
         {{"name", "Merge"},
          {"components", {{{"type", "Button_Merge"}, {"fields", {{"buttonLevel", 4}}}}}}}}}});
  objects.push_back({{"name", "LoadingSceneBar"},
                     {"components",
                      {{{"type", "LoadingSceneBar"},
                        {"fields",
                         {{"loadingScenePanel", "/Canvas/LoadingPanel"},
                          {"loadingBar", "/Canvas/LoadingPanel/LoadingBar"}}}}}}});
  // The probe is part of the scene data, so every load of this scene wakes a new one; that makes
  // its wake count a count of loads.
  objects.push_back({{"name", "LoadProbe"}, {"components", {{{"type", "CoreTestProbe"}}}}});
  return json{{"objects", objects}}.dump();
}

// Fixture that owns the content and one world at a time. content_ is declared before world_, so
// the world is destroyed first and never outlives the content it was made from. Tests that loop
// over cases drop the world themselves at the end of each pass.
class GameManagerTest : public ::testing::Test {
 protected:
  GameManagerTest() {
    // Writes templates for 1 to 50 but leaves out 7, the gap that the missing-template test relies
    // on. Other tests must not expect "Level 7" to load.
    content_.WriteLevels(50, {7});
    // The probe's counters are static and would otherwise carry over from the test before.
    CoreProbe::Reset();
  }

  // Opens the flow scene with these preference entries already stored (absent when < -100).
  TestWorld& Open(const FlowOptions& o = {}, int stored_level = -1000, int stored_path = -1000) {
    world_ = content_.MakeWorld();
    Preferences& prefs = world_->engine().preferences();
    // The limit is -100 and not 0 because negative numbers are test input too: a stored path of -4
    // must really reach the store, while the default of -1000 leaves the entry absent.
    if (stored_level > -100) prefs.SetInt("currentLevel", stored_level);
    if (stored_path > -100) prefs.SetInt("levelPathNumber", stored_path);
    // Loading wakes the objects but does not run their start step. Callers can therefore look at
    // the untouched scene or change engine settings first, and must call Step() before they expect
    // a label or a level.
    EXPECT_TRUE(world_->LoadSceneJson("flow", FlowScene(o)))
        << Joined(Lines(world_->log(), LogLevel::Error));
    return *world_;
  }

  Preferences& prefs() { return world_->engine().preferences(); }
  // Valid only while a scene with a manager is loaded. A reload destroys the manager, so call this
  // again afterwards and do not keep the reference.
  GameManager& gm() { return *GameManager::Instance.get(); }
  Text& label() { return *world_->FindObject("LevelText")->GetComponent<Text>(); }
  Image& fade() { return *world_->FindObject("BlackFade")->GetComponent<Image>(); }
  // Also used while the panel is inactive, so the lookup has to find inactive objects.
  GameObject& panel() { return *world_->FindObject("LoadingPanel"); }
  int CountObjects(const std::string& name) {
    int n = 0;
    // Compares the whole name, so "Level 1" does not count "Level 10".
    world_->engine().ForEachObject([&](GameObject& go) { n += go.name() == name ? 1 : 0; });
    return n;
  }
  // Steps until the scene has been replaced by a reload; false if none came.
  bool StepUntilReloaded(int max_frames = 600) {
    // Compares with the count at the time of the call, so it works with or without a probe reset
    // before it. On return the new scene is awake; callers that read its label or level step once
    // more.
    const int before = CoreProbe::Awakes();
    return world_->StepUntil([&] { return CoreProbe::Awakes() > before; }, max_frames);
  }

  CoreContent content_;
  std::unique_ptr<TestWorld> world_;
};

// With no entries stored, the level number falls back to 0 and the template number to 1. The
// set-up only reads them: the entries first come into being when NextLevel stores 1 and 2.
TEST_F(GameManagerTest, FirstRunPlaysTemplateOneShowsZeroAndWritesNothingUntilNextLevel) {
  TestWorld& w = Open();
  // The stored numbers arrive at the start step, not at wake.
  EXPECT_EQ(CountObjects("Level 1"), 0);
  EXPECT_EQ(label().text, "?");
  w.Step();

  EXPECT_EQ(label().text, "0");
  EXPECT_EQ(gm().LevelNumber, 0);
  EXPECT_EQ(gm().levelPathNumber, 1);
  ASSERT_TRUE(gm().levelParent);
  EXPECT_EQ(gm().levelParent->name(), "Level 1");
  // The level is a root object, not a child of the manager.
  EXPECT_EQ(gm().levelParent->transform().parent(), nullptr);
  EXPECT_EQ(CountObjects("Level 1"), 1);
  EXPECT_TRUE(gm().spawnedLevel);
  EXPECT_FALSE(prefs().HasKey("levelPathNumber"));
  EXPECT_FALSE(prefs().HasKey("currentLevel"));
  EXPECT_TRUE(Lines(w.log(), LogLevel::Error).empty()) << Joined(Lines(w.log(), LogLevel::Error));

  gm().NextLevel();
  EXPECT_EQ(prefs().GetInt("currentLevel"), 1);
  EXPECT_EQ(prefs().GetInt("levelPathNumber"), 2);
  // The in-memory numbers stay as they were; only the next set-up reads the new ones.
  EXPECT_EQ(gm().LevelNumber, 0);
  EXPECT_EQ(gm().levelPathNumber, 1);
  EXPECT_TRUE(gm().gameWin);
}

TEST_F(GameManagerTest, StartStepInitialisesServicesAndEngineSettings) {
  TestWorld& w = Open();
  // Each setting is first put to the opposite of what the start step should leave, so the checks
  // below cannot pass on default values. This has to happen after the load and before the first
  // step.
  w.engine().settings().multiTouchEnabled = true;
  w.engine().settings().screenNeverSleeps = false;
  Time::set_timeScale(0);
  w.Step();
  EXPECT_TRUE(Analytics::Get().IsInitialized());
  EXPECT_FALSE(w.engine().settings().multiTouchEnabled);
  EXPECT_TRUE(w.engine().settings().screenNeverSleeps);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // Set up once: a second start-step pass would not add another level.
  w.Step(5);
  EXPECT_EQ(CountObjects("Level 1"), 1);
}

// Label and template come from separate entries: the label shows "currentLevel" as it is, while
// "levelPathNumber" picks the template. Only a path above the highest number is written back. For
// a highest number of 10 and a stored path of 11, Level 1 is played and 1 is stored, yet the label
// still reads 12.
TEST_F(GameManagerTest, StoredNumbersPickTheTemplateAndTheLabel) {
  struct Case {
    int max_level;
    int stored_level;
    int stored_path;
    int played;
    int path_after;  // the stored "levelPathNumber" after the set-up
    const char* label;
  };
  const Case cases[] = {
      {50, 49, 50, 50, 50, "49"},  // the highest number itself is played
      {50, 50, 51, 1, 1, "50"},    // one past: written back as 1
      {50, 8, 1000, 1, 1, "8"},    //
      {50, 3, 0, 1, 0, "3"},       // 0 and below: template 1, entry untouched
      {50, 3, -4, 1, -4, "3"},     //
      {50, 16, 17, 17, 17, "16"},  //
      {10, 12, 10, 10, 10, "12"},  // a smaller highest number
      {10, 12, 11, 1, 1, "12"},    //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("max " + std::to_string(c.max_level) + " stored " + std::to_string(c.stored_path));
    FlowOptions o;
    o.max_level = c.max_level;
    TestWorld& w = Open(o, c.stored_level, c.stored_path);
    w.Step();
    ASSERT_TRUE(gm().levelParent);
    EXPECT_EQ(gm().levelParent->name(), "Level " + std::to_string(c.played));
    EXPECT_EQ(prefs().GetInt("levelPathNumber"), c.path_after);
    EXPECT_EQ(prefs().GetInt("currentLevel"), c.stored_level);
    EXPECT_EQ(label().text, c.label);
    EXPECT_EQ(gm().LevelNumber, c.stored_level);
    EXPECT_EQ(gm().levelPathNumber, c.played);
    // Destroys this world before the next pass. Without it Open() would build the new world while
    // the old one is still alive, because an assignment to world_ creates the new value before it
    // releases the old.
    world_.reset();
  }
}

// NextLevel stores 49 + 1 = 50 and 50 + 1 = 51. The wrap happens only in the reloaded scene's
// set-up, which finds 51 above the highest number 50, writes 1 back and plays Level 1, while the
// label goes on to 50.
TEST_F(GameManagerTest, WinningTheLastTemplateWrapsToOneWhileTheLevelNumberKeepsCounting) {
  TestWorld& w = Open({}, 49, 50);
  w.Step();
  ASSERT_EQ(gm().levelParent->name(), "Level 50");
  // These references turn false once their object is destroyed, which lets the test see that the
  // old managers went with the old scene.
  const Ref<GameManager> old_gm(&gm());
  const Ref<GamePlayManager> old_gpm = GamePlayManager::Instance;

  // The win event runs NextLevel (scene data), which reloads the scene.
  GamePlayManager::Instance->levelWon();
  ASSERT_TRUE(StepUntilReloaded());
  w.Step();  // the new scene's start steps

  EXPECT_FALSE(old_gm);
  EXPECT_FALSE(old_gpm);
  ASSERT_NE(GameManager::Instance.get(), nullptr);
  ASSERT_TRUE(GamePlayManager::Instance);
  // A non-null instance is not enough: it has to belong to the scene that is active now, not to
  // the one that was replaced.
  EXPECT_EQ(GameManager::Instance.get()->gameObject().scene(), &w.engine().activeScene());
  EXPECT_EQ(GamePlayManager::Instance->gameObject().scene(), &w.engine().activeScene());
  EXPECT_EQ(prefs().GetInt("currentLevel"), 50);
  EXPECT_EQ(prefs().GetInt("levelPathNumber"), 1);
  EXPECT_EQ(label().text, "50");
  ASSERT_TRUE(gm().levelParent);
  EXPECT_EQ(gm().levelParent->name(), "Level 1");
  EXPECT_EQ(CountObjects("Level 50"), 0);
  EXPECT_EQ(CountObjects("Level 1"), 1);
  // A fresh level: the flags of the old scene are gone with it.
  EXPECT_FALSE(gm().gameWin);
  EXPECT_FALSE(gm().hasHitRestart);
  EXPECT_FALSE(GamePlayManager::Instance->hasWonLevel);
}

TEST_F(GameManagerTest, MissingTemplateReportsOneLineAndPlaysTemplateOne) {
  TestWorld& w = Open({}, 6, 7);
  w.Step();
  const auto errors = Lines(w.log(), LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u) << Joined(errors);
  EXPECT_NE(errors[0].find("Levels/Level 7"), std::string::npos) << errors[0];
  ASSERT_TRUE(gm().levelParent);
  EXPECT_EQ(gm().levelParent->name(), "Level 1");
  EXPECT_EQ(label().text, "6");
  // The number keeps counting: the next level is 8.
  gm().NextLevel();
  EXPECT_EQ(prefs().GetInt("levelPathNumber"), 8);
}

// The level numbers count up to the int maximum and stay there: no overflow.
TEST_F(GameManagerTest, NextLevelSaturatesBothNumbersAtTheIntMaximum) {
  struct Case {
    int level, path, max_level;
    int stored_level, stored_path;
  };
  // The third and fourth rows raise the highest number to the int maximum, since a lower one would
  // make the set-up wrap the path to 1 before NextLevel runs. Those huge numbers have no template,
  // so Level 1 stands in, but the path number itself is kept and the advance starts from it.
  const Case cases[] = {
      {INT_MAX - 1, 5, 50, INT_MAX, 6},
      {INT_MAX, 5, 50, INT_MAX, 6},
      {7, INT_MAX - 1, INT_MAX, 8, INT_MAX},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.path));
    FlowOptions o;
    o.max_level = c.max_level;
    TestWorld& w = Open(o, c.level, c.path);
    w.Step();
    ASSERT_EQ(gm().LevelNumber, c.level);
    ASSERT_EQ(gm().levelPathNumber, c.path);
    gm().NextLevel();
    EXPECT_EQ(prefs().GetInt("currentLevel"), c.stored_level);
    EXPECT_EQ(prefs().GetInt("levelPathNumber"), c.stored_path);
    world_.reset();
  }
}

TEST_F(GameManagerTest, TheLevelAdvanceIsStoredOnce) {
  TestWorld& w = Open({}, 2, 3);
  w.Step();
  // Stores the advance ahead of NextLevel: 2 and 3 become 3 and 4. The value 40 written below
  // shows whether NextLevel stores again, since a second advance would overwrite it.
  gm().StoreLevelAdvance();
  EXPECT_EQ(prefs().GetInt("currentLevel"), 3);
  EXPECT_EQ(prefs().GetInt("levelPathNumber"), 4);
  // Whatever changed the stored numbers since (a designer's tool), NextLevel does not
  // advance them a second time.
  prefs().SetInt("currentLevel", 40);
  gm().NextLevel();
  EXPECT_EQ(prefs().GetInt("currentLevel"), 40);
  EXPECT_EQ(prefs().GetInt("levelPathNumber"), 4);
  EXPECT_TRUE(gm().gameWin);
}

// A template that exists but cannot be loaded: its load says why, in one line, and nothing
// claims it is missing or that another level plays instead.
TEST_F(GameManagerTest, ABrokenTemplateIsOneLineFromItsFile) {
  // Replaces the template with valid JSON whose layer cannot be used, so the file is found but its
  // load fails. It has to be in place before the step that sets up the level.
  content_.Write("resources/Levels/Level 47.json",
                 "{\"object\": {\"name\": \"Level 47\", \"layer\": \"x\"}}");
  TestWorld& w = Open({}, 46, 47);
  w.Step();
  const auto errors = Lines(w.log(), LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u) << Joined(errors);
  EXPECT_NE(errors[0].find("Level 47.json"), std::string::npos) << errors[0];
  EXPECT_FALSE(gm().levelParent);
  // Unlike a missing template, a broken one does not fall back to Level 1.
  EXPECT_EQ(CountObjects("Level 1"), 0);
  EXPECT_EQ(w.content().failedLoads(), 1);
}

TEST_F(GameManagerTest, NoTemplateAtAllIsOneLineAndAnEmptyLevel) {
  CoreContent empty;
  world_ = empty.MakeWorld();
  world_->engine().preferences().SetInt("levelPathNumber", 3);
  ASSERT_TRUE(world_->LoadSceneJson("flow", FlowScene({})));
  world_->Step();
  const auto errors = Lines(world_->log(), LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u) << Joined(errors);
  EXPECT_NE(errors[0].find("Levels/Level 3"), std::string::npos) << errors[0];
  // Template 1 is absent here too, so the error must not claim that another level is played.
  EXPECT_EQ(errors[0].find("instead"), std::string::npos) << errors[0];
  EXPECT_FALSE(gm().levelParent);
  EXPECT_EQ(label().text, "0");
}

TEST_F(GameManagerTest, TestSwitchIgnoresThePreferenceStore) {
  struct Case {
    bool spawn_level;
    const char* expected_level;  // null: no template set up
    const char* label;
  };
  // With the switch on, the label depends on spawn_level: it shows the designer's level number 2
  // when nothing is set up, and the template number 12 when Level 12 is.
  const Case cases[] = {{false, nullptr, "2"}, {true, "Level 12", "12"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spawn_level);
    FlowOptions o;
    o.testing_switch = true;
    o.spawn_level = c.spawn_level;
    o.designers_path = 12;
    o.designers_level = 2;
    TestWorld& w = Open(o, 30, 51);
    w.Step();
    EXPECT_EQ(label().text, c.label);
    if (c.expected_level == nullptr) {
      EXPECT_FALSE(gm().levelParent);
    } else {
      ASSERT_TRUE(gm().levelParent);
      EXPECT_EQ(gm().levelParent->name(), c.expected_level);
    }
    EXPECT_EQ(gm().LevelNumber, 2);
    // 51 lies above the highest number 50, so a set-up that read the entry would have written 1
    // back.
    EXPECT_EQ(prefs().GetInt("levelPathNumber"), 51);  // not read, so not rewritten
    world_.reset();
  }
}

TEST_F(GameManagerTest, StartGameIsRefusedOnceALevelChangeIsOrdered) {
  struct Case {
    const char* order;
    bool started;
  };
  const Case cases[] = {{"", true}, {"NextLevel", false}, {"LostGame", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    FlowOptions o;
    o.delay = 10;  // no reload within the test
    TestWorld& w = Open(o);
    w.Step();
    if (std::string(c.order) == "NextLevel") gm().NextLevel();
    if (std::string(c.order) == "LostGame") gm().LostGame();
    gm().StartGame();
    EXPECT_EQ(gm().gameStarted, c.started);
    // The second call checks that repeating the request changes neither outcome.
    gm().StartGame();
    EXPECT_EQ(gm().gameStarted, c.started);
    world_.reset();
  }
}

TEST_F(GameManagerTest, StartGameAfterStartingKeepsTheLevelStarted) {
  FlowOptions o;
  o.delay = 10;
  TestWorld& w = Open(o);
  w.Step();
  gm().StartGame();
  // Losing does not take back a start that already happened, and the refused second StartGame does
  // not clear it either.
  gm().LostGame();
  gm().StartGame();
  EXPECT_TRUE(gm().gameStarted);
  EXPECT_TRUE(gm().gameOver);
}

TEST_F(GameManagerTest, OnlyTheFirstOfTwoReloadRequestsReloads) {
  for (float delay : {0.0f, 0.5f}) {
    SCOPED_TRACE(delay);
    FlowOptions o;
    o.delay = delay;
    TestWorld& w = Open(o, 4, 5);
    w.Step();
    // The scene's first load has already been counted; from here on one wake means exactly one
    // reload.
    CoreProbe::Reset();
    gm().NextLevel();
    gm().LostGame();
    // The numbers are stored at once; the restart does not touch them.
    EXPECT_EQ(prefs().GetInt("currentLevel"), 5);
    EXPECT_EQ(prefs().GetInt("levelPathNumber"), 6);
    ASSERT_TRUE(StepUntilReloaded());
    // 200 frames outlast the 0.5 s delay and the fade, so a second reload would have shown up in
    // the wake count by now.
    w.Step(200);
    EXPECT_EQ(CoreProbe::Awakes(), 1);
    EXPECT_EQ(label().text, "5");
    EXPECT_EQ(gm().levelParent->name(), "Level 6");
    world_.reset();
  }
}

TEST_F(GameManagerTest, ARefusedReloadStillSetsTheTimeScaleToOne) {
  FlowOptions o;
  TestWorld& w = Open(o);
  w.Step();
  CoreProbe::Reset();
  gm().LostGame();  // no delay: the reload request runs now
  EXPECT_TRUE(gm().hasHitRestart);
  EXPECT_TRUE(panel().activeSelf());
  // Set after LostGame, whose own reload request has already run, so only the refused LoadLevel
  // call can bring the scale back to 1.
  Time::set_timeScale(0.25f);
  gm().LoadLevel();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  ASSERT_TRUE(StepUntilReloaded());
  w.Step(100);
  EXPECT_EQ(CoreProbe::Awakes(), 1);
}

TEST_F(GameManagerTest, DelaysBeforeTheDarkFadeAndTheReload) {
  struct Case {
    const char* order;
    float delay;
    int fade_frame;  // frames after the call when the overlay shows; -1: never
    int load_frame;  // frames after the call when the load is requested
  };
  // At 60 frames per second: the 0.3 s fade is 18 frames, a 0.25 s wait 15.
  const Case cases[] = {
      {"NextLevel", 0, 0, 18},
      {"NextLevel", 0.25f, 15, 33},
      {"LostGame", 0, -1, 0},
      {"LostGame", 0.25f, -1, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.order) + " " + std::to_string(c.delay));
    FlowOptions o;
    o.delay = c.delay;
    TestWorld& w = Open(o);
    // The first step starts the fade-in and 18 more finish it, so 20 steps leave the overlay
    // hidden before the order is given.
    w.Step(20);
    ASSERT_FALSE(fade().gameObject().activeSelf());  // the fade-in is over
    const float alpha_before = fade().alpha();
    if (std::string(c.order) == "NextLevel") {
      gm().NextLevel();
    } else {
      gm().LostGame();
    }
    // Runs up to the later of the two events and checks every frame on the way. Frame 0 looks at
    // the state right after the call, before any step. For NextLevel with a 0.25 s delay, the
    // overlay appears at frame 15 and the load is requested at 15 + 18 = 33.
    const int last = std::max(c.fade_frame, c.load_frame);
    for (int frame = 0; frame <= last; ++frame) {
      if (frame > 0) w.Step();
      SCOPED_TRACE(frame);
      const bool fade_on = c.fade_frame >= 0 && frame >= c.fade_frame;
      EXPECT_EQ(fade().gameObject().activeSelf(), fade_on);
      EXPECT_EQ(panel().activeSelf(), frame >= c.load_frame);
      if (!fade_on) {
        EXPECT_EQ(fade().alpha(), alpha_before);
      }
    }
    if (c.fade_frame >= 0) {
      // The dark fade ends at half opacity, unlike the fully opaque overlay a scene starts with.
      EXPECT_FLOAT_EQ(fade().alpha(), 0.5f);
    }
    world_.reset();
  }
}

TEST_F(GameManagerTest, FadeInTakesTheOverlayFromOpaqueToClearThenHidesIt) {
  TestWorld& w = Open();
  EXPECT_EQ(fade().alpha(), 1.0f);
  w.Step();  // the start step begins the fade
  EXPECT_TRUE(fade().gameObject().activeSelf());
  w.Step(9);
  EXPECT_GT(fade().alpha(), 0.0f);
  EXPECT_LT(fade().alpha(), 1.0f);
  // 9 + 8 = 17 frames of 1/60 s, one short of the 18 that make up 0.3 s, so the overlay must still
  // be showing.
  w.Step(8);  // 0.2833 s into the fade
  EXPECT_TRUE(fade().gameObject().activeSelf());
  EXPECT_GT(fade().alpha(), 0.0f);
  w.Step();  // 0.3 s
  EXPECT_EQ(fade().alpha(), 0.0f);
  EXPECT_FALSE(fade().gameObject().activeSelf());
}

TEST_F(GameManagerTest, ReloadReturnsPooledClonesAndCompletesTweensBeforeTheLoadStarts) {
  TestWorld& w = Open();
  w.Step(20);
  std::vector<std::string> journal;
  auto tmpl = std::make_unique<GameObject>("Pooled");
  tmpl->AddComponent<CoreProbe>();
  GameObject& holder = w.engine().CreateGameObject("Pool");
  auto& pool = holder.AddComponent<TemplatePool>();
  pool.prefab = tmpl.get();
  std::vector<GameObject*> clones;
  for (int i = 0; i < 3; ++i) {
    clones.push_back(&pool.Spawn({0, 0, 0}, math::Identity(), nullptr));
    clones.back()->GetComponent<CoreProbe>()->journal = &journal;
  }
  TemplatePool::Despawn(*clones[2]);  // already back: hears nothing more
  // Drops what the clones logged so far, including the third one's own despawn, so that the
  // journal holds only what the reload causes.
  journal.clear();
  GameObject* moved = clones[0];
  DOMove(moved->transform(), {5, 0, 0}, 10).OnComplete([&] {
    journal.push_back(std::string("move done active=") + (moved->activeSelf() ? "1" : "0") +
                      " panel=" + (panel().activeSelf() ? "1" : "0"));
  });
  // This delay belongs to no clone, so it shows that the reload completes every running tween and
  // not just those on pooled objects.
  DODelay(100).OnComplete([&] {
    journal.push_back(std::string("delay done panel=") + (panel().activeSelf() ? "1" : "0"));
  });

  gm().LostGame();

  // The order is the point. The two clones still out return first, so the move completes on an
  // inactive object, and both callbacks run before the loading panel appears. The third clone adds
  // no line.
  const std::vector<std::string> expected = {"despawn Pooled", "despawn Pooled",
                                             "move done active=0 panel=0", "delay done panel=0"};
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(pool.ActiveCount(), 0);
  EXPECT_EQ(pool.InactiveCount(), 3);
  EXPECT_EQ(moved->transform().position().x, 5.0f);  // jumped to its end
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_TRUE(panel().activeSelf());
  ASSERT_TRUE(StepUntilReloaded());
  // The journal and the template are locals, while world_ would live on until the fixture is
  // destroyed. The world goes first because its pool and probes point at them.
  world_.reset();
}

// The bare scene has no label, overlay or loader. The single error shows that only the absent
// loader is reported, and the scene stays as it was.
TEST_F(GameManagerTest, AReloadWithoutALoaderIsOneErrorLine) {
  world_ = content_.MakeWorld();
  ASSERT_TRUE(world_->LoadSceneJson(
      "bare",
      R"json({"objects": [{"name": "GameManager", "components": [{"type": "GameManager"}]}]})json"));
  world_->Step();
  CoreProbe::Reset();
  gm().LostGame();
  world_->Step(10);
  const auto errors = Lines(world_->log(), LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u) << Joined(errors);
  EXPECT_NE(errors[0].find("loadingSceneBar"), std::string::npos);
  EXPECT_EQ(world_->engine().activeScene().name(), "bare");
}

TEST_F(GameManagerTest, ASecondGameManagerRemovesItself) {
  FlowOptions o;
  o.second_game_manager = true;
  TestWorld& w = Open(o);
  // The first manager already holds the instance after waking, before any start step. The second
  // is gone after the step and has set up no level of its own.
  EXPECT_EQ(GameManager::Instance.get(), w.FindObject("GameManager")->GetComponent<GameManager>());
  w.Step();
  EXPECT_EQ(w.FindObject("GameManager2"), nullptr);
  EXPECT_EQ(CountObjects("Level 1"), 1);
  EXPECT_EQ(GameManager::Instance.get(), w.FindObject("GameManager")->GetComponent<GameManager>());
}

// The game's own scene and level templates.
TEST(GameManagerGameSceneTest, AWonLevelReloadsTheGameSceneIntoTheNextLevel) {
  RegisterCoreTestTypes();
  TestWorld w;
  ASSERT_TRUE(w.LoadScene("game")) << Joined(Lines(w.log(), LogLevel::Error));
  w.Step();
  Text* label = w.FindObject("LevelText")->GetComponent<Text>();
  EXPECT_EQ(label->text, "0");
  ASSERT_TRUE(GameManager::Instance.get()->levelParent);
  EXPECT_EQ(GameManager::Instance.get()->levelParent->name(), "Level 1");
  const Ref<GameManager> first(GameManager::Instance.get());

  GamePlayManager::Instance->levelWon();
  // Waits for both conditions because the old manager must be destroyed and a new one awake;
  // checking the instance alone would succeed at once with the old one.
  ASSERT_TRUE(w.StepUntil([&] { return !first && GameManager::Instance.get() != nullptr; }, 300));
  w.Step();
  EXPECT_EQ(w.engine().activeScene().name(), "game");
  EXPECT_EQ(w.FindObject("LevelText")->GetComponent<Text>()->text, "1");
  ASSERT_TRUE(GameManager::Instance.get()->levelParent);
  EXPECT_EQ(GameManager::Instance.get()->levelParent->name(), "Level 2");
  EXPECT_EQ(w.engine().preferences().GetInt("currentLevel"), 1);
  EXPECT_EQ(w.engine().preferences().GetInt("levelPathNumber"), 2);
  EXPECT_EQ(CountExact(w.log(), LogLevel::Info, "Won"), 1);
  EXPECT_TRUE(Lines(w.log(), LogLevel::Error).empty()) << Joined(Lines(w.log(), LogLevel::Error));
}

TEST(GameManagerGameSceneTest, EveryLevelTemplateExists) {
  RegisterCoreTestTypes();
  TestWorld w;
  // A gap in the templates only logs an error and plays Level 1, so in play it would show up only
  // on reaching that number. Checking each file finds it here.
  for (int n = 1; n <= 50; ++n)
    EXPECT_TRUE(w.content().ResourceExists("Levels/Level " + std::to_string(n))) << n;
}

}  // namespace
}  // namespace valdrek::gamecore_test
