#include "game/core/level/scene0.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "game/core/level/game_manager.h"
#include "tests/game/core/core_world.h"

namespace valdrek::gamecore_test {
namespace {

using testing::TestWorld;

constexpr const char* kTargetScene =
    R"json({"objects": [{"name": "GameScene", "components": [{"type": "CoreTestProbe"}]}]})json";

// The start scene: loader, panel and Scene0 moving on to `next`.
std::string StartScene(int next) {
  std::string objects = R"json(
    {"name": "Panel", "active": false, "children": [
      {"name": "Bar", "components": [{"type": "Image", "fields": {"fillAmount": 0}}]}]},
    {"name": "LoadingSceneBar", "components": [{"type": "LoadingSceneBar", "fields": {
      "loadingScenePanel": "/Panel", "loadingBar": "/Panel/Bar"}}]},
    {"name": "Scene0", "components": [{"type": "Scene0", "fields": {
      "loadingSceneBar": "/LoadingSceneBar", "nextSceneNumber": )json" +
                        std::to_string(next) + "}}]}";
  return R"({"objects": [)" + objects + "]}";
}

class Scene0Test : public ::testing::Test {
 protected:
  TestWorld& Open() {
    CoreProbe::Reset();
    world_ = content_.MakeWorld();
    const int next = world_->content().AddScene("game", nlohmann::json::parse(kTargetScene));
    EXPECT_TRUE(world_->LoadSceneJson("start", StartScene(next)))
        << Joined(Lines(world_->log(), LogLevel::Error));
    scene0_ = world_->Find<Scene0>();
    EXPECT_NE(scene0_, nullptr);
    return *world_;
  }
  bool PanelShown() { return world_->FindObject("Panel")->activeSelf(); }

  CoreContent content_;
  std::unique_ptr<TestWorld> world_;
  Scene0* scene0_ = nullptr;
};

TEST_F(Scene0Test, LoadsTheNextSceneHalfASecondAfterTheCall) {
  TestWorld& w = Open();
  w.Step();
  scene0_->loadNextScene();
  w.Step(29);
  EXPECT_FALSE(PanelShown());
  w.Step();  // 0.5 s: the load starts and the panel shows
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(CoreProbe::Awakes(), 0);
  ASSERT_TRUE(w.StepUntil([] { return CoreProbe::Awakes() > 0; }, 10));
  EXPECT_EQ(w.engine().activeScene().name(), "game");
}

TEST_F(Scene0Test, TheWaitIsGameTime) {
  TestWorld& w = Open();
  w.Step();
  scene0_->loadNextScene();
  w.Step(10);
  Time::set_timeScale(0);
  w.Step(100);
  EXPECT_FALSE(PanelShown());
  Time::set_timeScale(1);
  w.Step(19);
  EXPECT_FALSE(PanelShown());
  w.Step();
  EXPECT_TRUE(PanelShown());
}

TEST_F(Scene0Test, EachCallStartsItsOwnWaitAndLoad) {
  TestWorld& w = Open();
  w.Step();
  scene0_->loadNextScene();
  w.Step(2);
  scene0_->loadNextScene();
  w.Step(60);
  // No guard: both waits ended before the first load swapped the scene, and both requests
  // loaded the game scene.
  EXPECT_EQ(CoreProbe::Awakes(), 2);
}

// The game's start scene moves on to its game scene behind the loading bar once the
// publisher's SDK reports ready (in frame 1), half a second later.
TEST(Scene0GameSceneTest, TheStartSceneLoadsTheGameScene) {
  RegisterCoreTestTypes();
  TestWorld w;
  ASSERT_TRUE(w.LoadScene("start")) << Joined(Lines(w.log(), LogLevel::Error));
  GameObject* panel = w.FindObject("LoadingPanel");
  ASSERT_NE(panel, nullptr);
  w.Step(30);
  EXPECT_FALSE(panel->activeSelf());
  w.Step();
  EXPECT_TRUE(panel->activeSelf());
  ASSERT_TRUE(w.StepUntil([&] { return w.engine().activeScene().name() == "game"; }, 10));
  w.Step();
  ASSERT_NE(GameManager::Instance.get(), nullptr);
  ASSERT_TRUE(GameManager::Instance.get()->levelParent);
  EXPECT_EQ(GameManager::Instance.get()->levelParent->name(), "Level 1");
  EXPECT_TRUE(Lines(w.log(), LogLevel::Error).empty()) << Joined(Lines(w.log(), LogLevel::Error));
}

}  // namespace
}  // namespace valdrek::gamecore_test
