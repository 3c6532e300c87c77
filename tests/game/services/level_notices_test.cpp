// GA_sdk_QZ and HV_Analytics: analytics initialisation and the level values they report.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/services/local_analytics.h"
#include "engine/services/local_publisher.h"
#include "engine/storage/preferences.h"
#include "game/core/level/game_manager.h"
#include "game/core/level/game_play_manager.h"
#include "game/services/ga_sdk_qz.h"
#include "game/services/hv_analytics.h"
#include "tests/game/presentation/presentation_world.h"

namespace valdrek {
namespace {

using presentation_test::Lines;
using presentation_test::OpenScene;

// The glue with a game manager that holds level `n` (from designers, so no level template).
std::string NoticeScene(int n, bool with_manager = true) {
  // The manager is appended after a comma, so the list is valid JSON with or without it. Without a
  // manager n has no effect.
  std::string objects = R"({"name": "GameAnalytics", "components": [{"type": "GA_sdk_QZ"}]},
    {"name": "PublisherAnalytics", "components": [{"type": "HV_Analytics"}]})";
  if (with_manager)
    objects += R"(, {"name": "GameManager", "components": [{"type": "GameManager", "fields": {
      "isTestingSpawnLevel": true, "LevelNumber": )" +
               std::to_string(n) + "}}]}";
  return R"({"objects": [)" + objects + "]}";
}

// The cast throws std::bad_cast if the engine runs on another SDK. The reference is good only as
// long as the world lives.
LocalAnalytics& AnalyticsOf(testing::TestWorld& w) {
  return dynamic_cast<LocalAnalytics&>(w.engine().Get<AnalyticsService>().sdk());
}
LocalPublisher& PublisherOf(testing::TestWorld& w) {
  return dynamic_cast<LocalPublisher&>(w.engine().Get<PublisherService>().sdk());
}

// What one stored level number should be reported as. Analytics counts from one, so stored 2 is
// "Level 3". The publisher gets the stored number itself but at least 1, so stored 0 and 1 both
// give 1.
struct LevelCase {
  int stored;
  std::string progression;
  int notice;
};

class LevelNotices : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelNotices, NameTheLevelForAnalyticsAndThePublisher) {
  const LevelCase c = GetParam();
  auto world = OpenScene(NoticeScene(c.stored));
  world->Step();
  auto& ga = *world->Find<GA_sdk_QZ>();
  auto& hv = *world->Find<HV_Analytics>();
  // Both components get the same three calls. Each service has its own log, so the interleaving
  // does not matter and each log is checked in the order start, complete, fail.
  ga.GA_startedLevel();
  hv.GA_startedLevel();
  ga.GA_CompletedLevel();
  hv.GA_CompletedLevel();
  ga.GA_failedLevel();
  hv.GA_failedLevel();
  EXPECT_EQ(ga.levelNumber(), c.stored + 1);
  EXPECT_EQ(hv.levelNumber(), c.notice);
  std::vector<nlohmann::json> progressions, notices;
  for (const auto& e : AnalyticsOf(*world).log().entries())
    if (e["call"] == "progression") progressions.push_back(e);
  // Leaves out the publisher's setup calls but keeps everything else, so an unexpected extra call
  // would break the count of three.
  for (const auto& e : PublisherOf(*world).log().entries())
    if (e["call"] != "initialize" && e["call"] != "ready") notices.push_back(e);
  ASSERT_EQ(progressions.size(), 3u);
  EXPECT_EQ(progressions[0]["status"], "start");
  EXPECT_EQ(progressions[1]["status"], "complete");
  EXPECT_EQ(progressions[2]["status"], "fail");
  for (const auto& p : progressions) EXPECT_EQ(p["progression"], c.progression);
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(notices[0]["call"], "levelStarted");
  EXPECT_EQ(notices[1]["call"], "levelCompleted");
  EXPECT_EQ(notices[2]["call"], "levelFailed");
  for (const auto& n : notices) EXPECT_EQ(n["level"], c.notice);
}

INSTANTIATE_TEST_SUITE_P(Stored, LevelNotices,
                         ::testing::Values(LevelCase{0, "Level 1", 1}, LevelCase{1, "Level 2", 1},
                                           LevelCase{2, "Level 3", 2}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                           // Test names have to be unique within the suite, which holds because
                           // each case stores a different level.
                           return "level" + std::to_string(info.param.stored);
                         });

TEST(LevelNoticesTest, WithoutAGameManagerNothingIsSentAndItSaysSo) {
  auto world = std::make_unique<testing::TestWorld>();
  ASSERT_TRUE(world->LoadSceneJson("scene", NoticeScene(0, false)));
  world->Step();
  world->Find<GA_sdk_QZ>()->GA_startedLevel();
  world->Find<HV_Analytics>()->GA_CompletedLevel();
  // One error line for each of the two calls.
  EXPECT_EQ(Lines(world->log(), LogLevel::Error).size(), 2u);
  // Analytics may log other calls, such as its initialisation, so only progressions are ruled out.
  // The publisher's log has to be completely empty.
  for (const auto& e : AnalyticsOf(*world).log().entries()) EXPECT_NE(e["call"], "progression");
  EXPECT_TRUE(PublisherOf(*world).log().entries().empty());
}

TEST(GaSdkQZTest, InitialisesAtItsStartStepOffThePhone) {
  // There is no game manager here, since its start step initialises analytics too and would blur
  // the count of one.
  auto world = OpenScene(NoticeScene(0, false));
  world->Step();
  EXPECT_TRUE(AnalyticsOf(*world).IsInitialized());
  EXPECT_EQ(AnalyticsOf(*world).initializeCalls(), 1);
}

TEST(GaSdkQZTest, OnAPhoneItWaitsForTheTrackingAnswer) {
  // Each answer gets a fresh world, because analytics that is already initialised would prove
  // nothing about the next answer. A refusal has to initialise it just as consent does.
  for (auto answer : {TrackingAuthorization::NotDetermined, TrackingAuthorization::Restricted,
                      TrackingAuthorization::Denied, TrackingAuthorization::Authorized}) {
    testing::TestWorld world;
    // Platform and answer are set before the scene loads, so they are in place when the start step
    // asks.
    world.engine().settings().platform = RuntimePlatform::IPhone;
    AnalyticsOf(world).trackingAnswer = answer;
    ASSERT_TRUE(world.LoadSceneJson("scene", NoticeScene(0, false)));
    world.Step();  // the start step asks
    EXPECT_FALSE(AnalyticsOf(world).IsInitialized());
    world.Step();  // whichever answer comes initialises
    EXPECT_TRUE(AnalyticsOf(world).IsInitialized()) << static_cast<int>(answer);
  }
}

TEST(GaSdkQZTest, OnAPhoneWithNoAnswerOnlyTheGameManagerInitialises) {
  testing::TestWorld world;
  world.engine().settings().platform = RuntimePlatform::IPhone;
  // With no value set the question stays unanswered, so the component itself keeps waiting through
  // all ten steps.
  AnalyticsOf(world).trackingAnswer.reset();
  ASSERT_TRUE(world.LoadSceneJson("scene", NoticeScene(0, true)));
  world.Step(10);
  EXPECT_EQ(AnalyticsOf(world).initializeCalls(), 1);  // the game manager's start step
}

// The game scene binds the notices to the level events; a completed notice after the next
// level was stored still carries the level just played.
TEST(LevelNoticesGameSceneTest, TheLevelEventsReachAnalyticsAndThePublisher) {
  testing::TestWorld world;
  // Stored before the scene loads, so that the game opens on this level.
  world.engine().preferences().SetInt("currentLevel", 2);
  world.engine().preferences().SetInt("levelPathNumber", 3);
  ASSERT_TRUE(world.LoadScene("game"))
      << presentation_test::Joined(Lines(world.log(), LogLevel::Error));
  world.Step(2);
  GamePlayManager::Instance->StartGame();
  GamePlayManager::Instance->levelWon();
  // Long enough for the win to store the next level, 3. The completed notices must still say
  // "Level 3" and 2, as the started ones did, and not "Level 4" and 3.
  world.StepSeconds(1.6);
  EXPECT_EQ(world.engine().preferences().GetInt("currentLevel"), 3);
  // Analytics entries are gathered first and the publisher's after them, so the expected list is
  // in order within each service but not across the two.
  std::vector<std::string> seen;
  for (const auto& e : AnalyticsOf(world).log().entries())
    if (e["call"] == "progression")
      seen.push_back(e["status"].get<std::string>() + " " + e["progression"].get<std::string>());
  for (const auto& e : PublisherOf(world).log().entries())
    if (e.contains("level")) seen.push_back(e["call"].get<std::string>() + " " + e["level"].dump());
  EXPECT_EQ(seen, (std::vector<std::string>{"start Level 3", "complete Level 3", "levelStarted 2",
                                            "levelCompleted 2"}));
}

}  // namespace
}  // namespace valdrek
