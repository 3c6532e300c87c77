#include "game/services/fb_sdk_qz.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/services/local_social_network.h"
#include "tests/game/presentation/presentation_world.h"

namespace valdrek {
namespace {

using presentation_test::Lines;

constexpr const char* kScene =
    R"({"objects": [{"name": "SocialSDK", "components": [{"type": "FB_sdk_QZ"}]}]})";

class FbSdkQZTest : public ::testing::Test {
 protected:
  // Loads the scene; `fail` makes the SDK's initialisation fail.
  void Open(bool fail = false) {
    // The order matters: the component sends its requests while the scene loads, so the failure
    // flag has to be set before that.
    world_ = std::make_unique<testing::TestWorld>();
    social_ =
        dynamic_cast<LocalSocialNetwork*>(&world_->engine().Get<SocialNetworkService>().sdk());
    ASSERT_NE(social_, nullptr);
    social_->failInitialization = fail;
    ASSERT_TRUE(world_->LoadSceneJson("start", kScene));
    glue_ = world_->Find<FB_sdk_QZ>();
  }
  // The failure is logged at Info level, so a check for error lines would not see it.
  int FailedLines() const {
    int n = 0;
    for (const auto& l : Lines(world_->log(), LogLevel::Info))
      n += l == FB_sdk_QZ::kInitFailedLine ? 1 : 0;
    return n;
  }

  std::unique_ptr<testing::TestWorld> world_;
  LocalSocialNetwork* social_ = nullptr;
  FB_sdk_QZ* glue_ = nullptr;
};

TEST_F(FbSdkQZTest, WakingAsksTwiceAndActivatesOnceEachRequestCompletes) {
  Open();
  // Not initialised yet: the first request, then a second one with the hide-and-show callback.
  EXPECT_EQ(social_->initRequests(), 2);
  EXPECT_EQ(social_->activations(), 0);
  EXPECT_TRUE(glue_->IsInvoking("RegisterAppForNetworkAttribution") == false);
  world_->Step();
  EXPECT_TRUE(social_->IsInitialized());
  EXPECT_EQ(social_->activations(), 2);
  // The delayed call is pending after this step and has run by 1.05 s later.
  EXPECT_TRUE(glue_->IsInvoking("RegisterAppForNetworkAttribution"));
  world_->StepSeconds(1.05);
  EXPECT_FALSE(glue_->IsInvoking("RegisterAppForNetworkAttribution"));
  EXPECT_EQ(FailedLines(), 0);
}

TEST_F(FbSdkQZTest, HidingTheGameStopsTimeUntilItIsShownAgain) {
  Open();
  // The requests have to complete first.
  world_->Step();
  social_->SetGameShown(false);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  const float t = Time::time();
  world_->Step(30);
  EXPECT_FLOAT_EQ(Time::time(), t);
  social_->SetGameShown(true);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(FbSdkQZTest, AResumeThatReportsFocusAndPauseActivatesTwice) {
  Open();
  world_->Step();
  // Two activations have already happened at startup, so the test counts from there. Losing focus
  // and pausing add none; each of the two return signals adds one.
  const int before = social_->activations();
  world_->Focus(false);
  world_->Pause(true);
  EXPECT_EQ(social_->activations(), before);
  world_->Pause(false);
  world_->Focus(true);
  EXPECT_EQ(social_->activations(), before + 2);
}

TEST_F(FbSdkQZTest, AFailedInitialisationIsLoggedAndAskedAgainOnReturn) {
  Open(true);
  world_->Step();
  EXPECT_FALSE(social_->IsInitialized());
  EXPECT_EQ(FailedLines(), 2);  // one per completed request
  EXPECT_EQ(social_->activations(), 0);
  // The delayed call is scheduled even though initialisation failed.
  EXPECT_TRUE(glue_->IsInvoking("RegisterAppForNetworkAttribution"));
  world_->Focus(true);
  EXPECT_EQ(social_->initRequests(), 3);
  // The third request is still open, and the flag takes effect when it completes. Clearing it now
  // lets that request succeed, giving one activation and no third failure line.
  social_->failInitialization = false;
  world_->Step();
  EXPECT_EQ(social_->activations(), 1);
  EXPECT_EQ(FailedLines(), 2);
}

TEST_F(FbSdkQZTest, ItSurvivesSceneLoads) {
  Open();
  world_->Step();
  ASSERT_TRUE(world_->LoadSceneJson("other", R"({"objects": [{"name": "Other"}]})"));
  world_->Step();
  // The second scene holds no such object, so the one found was carried over from the first.
  EXPECT_NE(world_->FindObject("SocialSDK"), nullptr);
  EXPECT_EQ(world_->engine().FindObjectsOfType<FB_sdk_QZ>().size(), 1u);
}

}  // namespace
}  // namespace valdrek
