// The local analytics, publisher and social-network layers: what they record and when their
// callbacks come.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/services/local_analytics.h"
#include "engine/services/local_publisher.h"
#include "engine/services/local_social_network.h"
#include "engine/services/service_callbacks.h"
#include "tests/engine/storage/temp_folder.h"

namespace valdrek {
namespace {

// Reads one JSON value per line. A broken or half-written line makes parse throw and so fails the
// test, while a file that can't be opened gives an empty list.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

class LocalSdkTest : public ::testing::Test {
 protected:
  EngineConfig Config() {
    EngineConfig c;
    c.data_dir = dir_.path();
    return c;
  }
  std::filesystem::path AnalyticsFile() const { return dir_.path() / "analytics.jsonl"; }

  // The folder must stay declared before the engine: members are built in order of declaration,
  // and Config() reads dir_ while engine_ is being built. Destruction runs the other way, so the
  // engine is gone before its data folder.
  testing::TempFolder dir_;
  Engine engine_{Config()};
};

// Calls to the two services are interleaved on purpose: the expected list holds only if each call
// appends to the common file in the order it was made. An event without a value has no "value" key
// at all, and 2.5 is exact in binary, so the float compares equal to the JSON number.
TEST_F(LocalSdkTest, AnalyticsAndPublisherAppendToTheSameFile) {
  LocalAnalytics analytics(engine_);
  LocalPublisher publisher(engine_);
  analytics.Initialize();
  analytics.ProgressionEvent(ProgressionStatus::Start, "Level 1");
  publisher.LevelStarted(1);
  analytics.DesignEvent("RV Click:Coins");
  analytics.DesignEvent("Reward", 2.5f);
  publisher.LevelCompleted(3);
  analytics.ProgressionEvent(ProgressionStatus::Fail, "Level 4");
  const std::vector<nlohmann::json> want = {
      {{"sdk", "analytics"}, {"call", "initialize"}},
      {{"sdk", "analytics"},
       {"call", "progression"},
       {"status", "start"},
       {"progression", "Level 1"}},
      {{"sdk", "publisher"}, {"call", "levelStarted"}, {"level", 1}},
      {{"sdk", "analytics"}, {"call", "design"}, {"event", "RV Click:Coins"}},
      {{"sdk", "analytics"}, {"call", "design"}, {"event", "Reward"}, {"value", 2.5}},
      {{"sdk", "publisher"}, {"call", "levelCompleted"}, {"level", 3}},
      {{"sdk", "analytics"},
       {"call", "progression"},
       {"status", "fail"},
       {"progression", "Level 4"}},
  };
  EXPECT_EQ(Lines(AnalyticsFile()), want);
  EXPECT_TRUE(analytics.IsInitialized());
}

// The analytics file is rotated at a mebibyte, keeping one previous file: a day of play, or a
// hundred runs, never grows it without bound.
TEST_F(LocalSdkTest, TheAnalyticsFileIsRotatedKeepingOnePrevious) {
  LocalAnalytics analytics(engine_);
  const std::string filler(4000, 'x');
  // 800 events of a little over 4000 bytes come to some 3.2 million bytes, about three times the
  // limit. The file therefore rotates more than once, and the earlier previous file has to be
  // replaced.
  for (int i = 0; i < 800; ++i) analytics.DesignEvent(filler + std::to_string(i));
  const std::filesystem::path previous = AnalyticsFile().string() + ".1";
  ASSERT_TRUE(std::filesystem::exists(previous));
  EXPECT_LE(std::filesystem::file_size(AnalyticsFile()), ServiceLog::kRotateBytes);
  EXPECT_LE(std::filesystem::file_size(previous), ServiceLog::kRotateBytes);
  // One line is shorter than 5000 bytes, so a previous file this close to the limit shows that it
  // was rotated only when it was nearly full.
  EXPECT_GT(std::filesystem::file_size(previous), ServiceLog::kRotateBytes - 5000);
  EXPECT_FALSE(std::filesystem::exists(AnalyticsFile().string() + ".2"));
  // Nothing is lost at a rotation: the two files end with the newest lines, in order.
  std::vector<nlohmann::json> lines = Lines(previous);
  const std::vector<nlohmann::json> current = Lines(AnalyticsFile());
  lines.insert(lines.end(), current.begin(), current.end());
  ASSERT_FALSE(lines.empty());
  // The oldest events went with the replaced files, so numbering starts at the first survivor. If
  // 300 lines were left, first would be 500 and line i would have to end in 500 + i; a gap or a
  // swap at the seam between the files would break the run.
  const size_t first = 800 - lines.size();
  for (size_t i = 0; i < lines.size(); ++i)
    ASSERT_EQ(lines[i]["event"], filler + std::to_string(first + i)) << i;
  EXPECT_TRUE(engine_.log().entries().empty());
}

// A write that fails is told once, not per call, and not left silent.
TEST_F(LocalSdkTest, AFailedAnalyticsWriteIsOneLine) {
  std::filesystem::create_directory(AnalyticsFile());  // cannot be opened as a file
  LocalAnalytics analytics(engine_);
  LocalPublisher publisher(engine_);
  analytics.Initialize();
  analytics.DesignEvent("a");
  analytics.DesignEvent("b");
  int lines = 0;
  // Only Error entries are counted, so entries of other levels don't disturb the check for a
  // single line.
  for (const auto& e : engine_.log().entries()) {
    if (e.level != LogLevel::Error) continue;
    ++lines;
    EXPECT_NE(e.message.find("analytics log " + AnalyticsFile().string() + ": could not be"),
              std::string::npos)
        << e.message;
  }
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(analytics.log().entries().size(), 3u);  // still kept in memory
  // With the directory out of the way the next write opens a real file. It holds just "c": the
  // three calls that failed stay in memory and aren't written later.
  std::filesystem::remove(AnalyticsFile());
  analytics.DesignEvent("c");
  EXPECT_EQ(Lines(AnalyticsFile()).size(), 1u);
}

// The answer is posted, not given inside the request, so a caller must not expect it on return. An
// empty trackingAnswer stands for a user who never answers, and then the callback doesn't come at
// all.
TEST_F(LocalSdkTest, TheTrackingAnswerComesInTheNextFrameOrNever) {
  LocalAnalytics analytics(engine_);
  std::vector<TrackingAuthorization> heard;
  analytics.RequestTrackingAuthorization([&](TrackingAuthorization a) { heard.push_back(a); });
  EXPECT_TRUE(heard.empty());
  engine_.Step();
  EXPECT_EQ(heard, std::vector<TrackingAuthorization>{TrackingAuthorization::Authorized});
  analytics.trackingAnswer = TrackingAuthorization::Denied;
  analytics.RequestTrackingAuthorization([&](TrackingAuthorization a) { heard.push_back(a); });
  // The Denied request is still waiting for its frame when the answer is cleared, yet Denied is
  // heard. The answer is therefore fixed at the time of the request, not at delivery.
  analytics.trackingAnswer.reset();
  analytics.RequestTrackingAuthorization([&](TrackingAuthorization a) { heard.push_back(a); });
  engine_.Run(5);
  EXPECT_EQ(heard, (std::vector<TrackingAuthorization>{TrackingAuthorization::Authorized,
                                                       TrackingAuthorization::Denied}));
  // Asking for tracking doesn't initialise analytics; that takes its own call.
  EXPECT_FALSE(analytics.IsInitialized());
}

// Initialize only starts the work: the ready flag and the listeners' reports both come with the
// next step. A second Initialize reports again, which is why the remaining listener counts 2 while
// the removed one stays at 1.
TEST_F(LocalSdkTest, ThePublisherIsReadyInTheFrameAfterItsInitialisation) {
  LocalPublisher publisher(engine_);
  int first = 0, second = 0;
  publisher.AddReadyListener([&] { ++first; });
  const int id = publisher.AddReadyListener([&] { ++second; });
  publisher.Initialize();
  EXPECT_FALSE(publisher.IsReady());
  EXPECT_EQ(first, 0);
  engine_.Step();
  EXPECT_TRUE(publisher.IsReady());
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  // A removed listener hears no further report.
  publisher.RemoveReadyListener(id);
  publisher.Initialize();
  engine_.Step();
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
}

TEST_F(LocalSdkTest, TheSocialNetworkCompletesEveryRequestInTheNextFrame) {
  LocalSocialNetwork social(engine_);
  std::vector<std::string> calls;
  // The completion callback reads IsInitialized() when it runs, so "first ok" proves that the flag
  // is already set by the time the earliest callback is heard.
  social.Init([&] { calls.push_back(social.IsInitialized() ? "first ok" : "first failed"); },
              [&](bool shown) { calls.push_back(shown ? "shown by first" : "hidden by first"); });
  social.Init([&] { calls.push_back(social.IsInitialized() ? "second ok" : "second failed"); },
              [&](bool shown) { calls.push_back(shown ? "shown" : "hidden"); });
  EXPECT_FALSE(social.IsInitialized());
  EXPECT_TRUE(calls.empty());
  // Both requests complete in this one step, in the order they were made, although the second was
  // sent before the first had finished.
  engine_.Step();
  // The latest request's hide-and-show callback is the one the SDK calls.
  social.SetGameShown(false);
  social.SetGameShown(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"first ok", "second ok", "hidden", "shown"}));
  EXPECT_EQ(social.initRequests(), 2);
}

// Completion means only that the request is over. The callback runs after a failure as well, so a
// caller has to ask IsInitialized() to learn the outcome.
TEST_F(LocalSdkTest, AFailedSocialInitialisationLeavesTheFlagClear) {
  LocalSocialNetwork social(engine_);
  social.failInitialization = true;
  bool completed = false;
  social.Init([&] { completed = true; }, {});
  engine_.Step();
  EXPECT_TRUE(completed);
  EXPECT_FALSE(social.IsInitialized());
}

// A callback posted while others are being delivered goes to the following frame. One that keeps
// posting itself therefore runs once a frame and can't hold up a step for ever.
TEST_F(LocalSdkTest, CallbacksPostedByACallbackWaitAFrameMore) {
  ServiceCallbacks& callbacks = engine_.Get<ServiceCallbacks>();
  std::vector<int> order;
  callbacks.Post([&] {
    order.push_back(1);
    callbacks.Post([&] { order.push_back(2); });
  });
  engine_.Step();
  EXPECT_EQ(order, std::vector<int>{1});
  engine_.Step();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace valdrek
