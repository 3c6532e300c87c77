#include "game/core/level/loading_scene_bar.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "tests/game/core/core_world.h"

namespace valdrek::gamecore_test {
namespace {

using testing::TestWorld;

// A loader with its panel (inactive) and bar as children of one root object.
constexpr const char* kLoaderScene = R"json({"objects": [
  {"name": "Loader", "components": [{"type": "LoadingSceneBar", "fields": {
     "loadingScenePanel": "/Loader/Panel", "loadingBar": "/Loader/Panel/Bar"}}],
   "children": [{"name": "Panel", "active": false, "children": [
     {"name": "Bar", "components": [{"type": "Image", "fields": {"fillAmount": 0.25}}]}]}]}]})json";

constexpr const char* kTargetScene =
    R"json({"objects": [{"name": "Arrived", "components": [{"type": "CoreTestProbe"}]}]})json";

class LoadingSceneBarTest : public ::testing::Test {
 protected:
  TestWorld& Open(int load_frames) {
    CoreProbe::Reset();
    testing::TestWorldOptions options;
    options.scene_load_frames = load_frames;
    world_ = content_.MakeWorld(options);
    target_ = world_->content().AddScene("target", nlohmann::json::parse(kTargetScene));
    EXPECT_TRUE(world_->LoadSceneJson("loader", kLoaderScene));
    loader_ = world_->Find<LoadingSceneBar>();
    EXPECT_NE(loader_, nullptr);
    return *world_;
  }
  GameObject& panel() { return *loader_->loadingScenePanel; }
  float bar() { return loader_->loadingBar->fillAmount; }

  CoreContent content_;
  std::unique_ptr<TestWorld> world_;
  int target_ = -1;
  LoadingSceneBar* loader_ = nullptr;
};

TEST_F(LoadingSceneBarTest, FillIsProgressOverNineTenthsClamped) {
  struct Case {
    float progress, fill;
  };
  const Case cases[] = {{-0.2f, 0},       {0, 0},    {0.09f, 0.1f}, {0.45f, 0.5f},
                        {0.6f, 2.0f / 3}, {0.9f, 1}, {0.95f, 1},    {1, 1}};
  for (const Case& c : cases)
    EXPECT_NEAR(LoadingSceneBar::FillFor(c.progress), c.fill, 1e-6f) << c.progress;
}

TEST_F(LoadingSceneBarTest, LoadShowsThePanelAtOnceAndReplacesTheScene) {
  TestWorld& w = Open(3);
  w.Step();
  loader_->LoadScene(target_);
  // The panel shows and the bar is first set within the call, before any frame.
  EXPECT_TRUE(panel().activeSelf());
  EXPECT_EQ(bar(), 0.0f);
  EXPECT_EQ(w.engine().RunningRoutineCount(), 1);
  w.Step(2);
  EXPECT_EQ(CoreProbe::Awakes(), 0);
  ASSERT_NE(w.FindObject("Loader"), nullptr);
  w.Step();
  EXPECT_EQ(CoreProbe::Awakes(), 1);
  EXPECT_EQ(w.engine().activeScene().name(), "target");
  EXPECT_EQ(w.FindObject("Loader"), nullptr);  // the loader went with its scene
  EXPECT_EQ(w.engine().RunningRoutineCount(), 0);
}

TEST_F(LoadingSceneBarTest, BarFollowsTheProgressFrameByFrame) {
  // A loader kept across the load shows every value the bar takes, including the last. With
  // two frames the last progress read is 0.45: a half-full bar.
  for (int load_frames : {2, 10}) {
    SCOPED_TRACE(load_frames);
    TestWorld& w = Open(load_frames);
    w.engine().DontDestroyOnLoad(*w.FindObject("Loader"));
    loader_->LoadScene(target_);
    EXPECT_EQ(bar(), 0.0f);
    // Frame k reads the progress of the k - 1 frames before it: 0.9 (k - 1) / n.
    for (int k = 1; k <= load_frames; ++k) {
      w.Step();
      EXPECT_NEAR(bar(), static_cast<float>(k - 1) / static_cast<float>(load_frames), 1e-6f) << k;
    }
    EXPECT_EQ(CoreProbe::Awakes(), 1);
    const float last = bar();
    w.Step(3);
    // The load is done: the routine ends and sets nothing more.
    EXPECT_EQ(bar(), last);
    EXPECT_EQ(w.engine().RunningRoutineCount(), 0);
    world_.reset();
  }
}

TEST_F(LoadingSceneBarTest, EveryCallStartsItsOwnRoutine) {
  TestWorld& w = Open(3);
  w.engine().DontDestroyOnLoad(*w.FindObject("Loader"));
  loader_->LoadScene(target_);
  loader_->LoadScene(target_);
  EXPECT_EQ(w.engine().RunningRoutineCount(), 2);
  w.Step(20);
  EXPECT_EQ(CoreProbe::Awakes(), 2);
  EXPECT_EQ(w.engine().RunningRoutineCount(), 0);
}

TEST_F(LoadingSceneBarTest, AnUnknownBuildIndexLeavesTheSceneWithOneErrorLine) {
  TestWorld& w = Open(3);
  loader_->LoadScene(99);
  w.Step(10);
  const auto errors = Lines(w.log(), LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u) << Joined(errors);
  EXPECT_NE(errors[0].find("99"), std::string::npos);
  EXPECT_NE(w.FindObject("Loader"), nullptr);
  EXPECT_EQ(w.engine().RunningRoutineCount(), 0);
}

TEST_F(LoadingSceneBarTest, MissingPanelAndBarStillLoad) {
  CoreProbe::Reset();
  world_ = content_.MakeWorld();
  const int target = world_->content().AddScene("target", nlohmann::json::parse(kTargetScene));
  ASSERT_TRUE(world_->LoadSceneJson(
      "bare",
      R"json({"objects": [{"name": "Loader", "components": [{"type": "LoadingSceneBar"}]}]})json"));
  world_->Find<LoadingSceneBar>()->LoadScene(target);
  world_->Step(5);
  EXPECT_EQ(CoreProbe::Awakes(), 1);
}

}  // namespace
}  // namespace valdrek::gamecore_test
