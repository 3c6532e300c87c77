/*
 * Follows coin icons from their spawn point to the counter and back into the pool. The fixture
 * connects one coin pool and one counter to a PoolManager; the tests spawn icons at interface
 * positions, so no camera is needed, then step the world and watch position and active state.
 * Scatter and timings are random, so the checks use bounds in frames, with 121 as the latest
 * return.
 */
#include "game/core/feedback/ui_jump_to_target.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/pool/template_pool.h"
#include "game/core/feedback/pool_manager.h"
#include "tests/game/core/core_world.h"

namespace valdrek::gamecore_test {
namespace {

using testing::TestWorld;
using testing::TestWorldOptions;

// Coin icons flying to a counter, spawned through the pool manager at interface positions,
// at 100 frames per second.
class UIJumpToTargetTest : public ::testing::Test {
 protected:
  UIJumpToTargetTest() {
    TestWorldOptions options;
    options.frame_time = 0.01;
    world_ = content_.MakeWorld(options);
    tmpl_ = std::make_unique<GameObject>("Coin");
    tmpl_->AddComponent<UI_JumpToTarget>();
    pool_ = &engine().CreateGameObject("Coins").AddComponent<TemplatePool>();
    pool_->prefab = tmpl_.get();
    GameObject& ui = engine().CreateGameObject("UIParent");
    counter_ = &engine().CreateGameObject("CoinTarget", &ui.transform());
    counter_->transform().set_position(kCounter);
    GameObject& go = engine().CreateGameObject("PoolManager");
    go.SetActive(false);
    pm_ = &go.AddComponent<PoolManager>();
    pm_->uiParent = &ui.transform();
    pm_->coin = pool_;
    pm_->coinTarget = &counter_->transform();
    go.SetActive(true);
  }
  // The reset has to come first here: tmpl_ is declared after world_, so by default it would be
  // destroyed while the pool still points at it.
  ~UIJumpToTargetTest() override { world_.reset(); }

  Engine& engine() { return world_->engine(); }
  std::vector<GameObject*> Out() {
    std::vector<GameObject*> out;
    engine().ForEachObject([&](GameObject& go) {
      if (pool_->IsSpawned(go)) out.push_back(&go);
    });
    return out;
  }

  // Holds the counter's starting position, so that tests can compare with it after moving the
  // counter itself.
  static constexpr Vector3 kCounter{120, 1840, 0};
  CoreContent content_;
  std::unique_ptr<TestWorld> world_;
  std::unique_ptr<GameObject> tmpl_;
  TemplatePool* pool_ = nullptr;
  GameObject* counter_ = nullptr;
  PoolManager* pm_ = nullptr;
};

TEST_F(UIJumpToTargetTest, TwentyIconsEachLandOnTheCounterBetween071And121Seconds) {
  const Vector3 from{540, 600, 0};
  for (int i = 0; i < 20; ++i) pm_->spawnCoin(from, true);
  std::vector<GameObject*> icons = Out();
  ASSERT_EQ(icons.size(), 20u);
  // -1 stands for still flying. An icon that does not return within the 130 frames keeps it and
  // fails the lower bound of 71.
  std::vector<int> returned(icons.size(), -1);
  for (int frame = 1; frame <= 130; ++frame) {
    world_->Step();
    for (size_t i = 0; i < icons.size(); ++i) {
      GameObject& icon = *icons[i];
      if (returned[i] < 0 && !icon.activeSelf()) returned[i] = frame;
      // The scatter waits at least 0.1 s, then stays within 150 px of the spawn point until
      // the jump begins (at 0.41 s at the earliest).
      if (frame < 10) {
        EXPECT_EQ(icon.transform().position(), from);
      }
      if (frame <= 41) {
        EXPECT_LE(glm::length(icon.transform().position() - from), 150.001f);
      }
    }
  }
  std::set<int> distinct;
  for (size_t i = 0; i < icons.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(returned[i], 71);
    EXPECT_LE(returned[i], 121);
    distinct.insert(returned[i]);
    // A returned icon keeps its last position, so the landing point can still be read after it is
    // inactive.
    EXPECT_LE(glm::length(icons[i]->transform().position() - kCounter), 1e-3f);
  }
  // Each icon draws its own scatter and timings.
  EXPECT_GT(distinct.size(), 5u);
  EXPECT_EQ(pool_->InactiveCount(), 20);
}

TEST_F(UIJumpToTargetTest, TheTargetIsTheCountersPositionAtTheCall) {
  pm_->spawnCoin({540, 600, 0}, true);
  GameObject& icon = *Out().at(0);
  // Moved before the first frame runs, so a target looked up even one frame after the call would
  // already be wrong.
  counter_->transform().set_position({900, 100, 0});
  world_->Step(125);
  ASSERT_FALSE(icon.activeSelf());
  EXPECT_LE(glm::length(icon.transform().position() - kCounter), 1e-3f);
}

TEST_F(UIJumpToTargetTest, ReturnsAtOnceWhenTheJumpEnds) {
  // Watch the icon's position: it stops moving in the frame it is returned.
  pm_->spawnCoin({540, 600, 0}, true);
  GameObject& icon = *Out().at(0);
  int arrived = -1;
  for (int frame = 1; frame <= 130 && icon.activeSelf(); ++frame) {
    world_->Step();
    // Records the first frame on target only. The loop ends once the icon is inactive, so the
    // frame count below is that of the return; a return one frame late would make it arrived + 1.
    if (arrived < 0 && glm::length(icon.transform().position() - kCounter) < 1e-3f) arrived = frame;
  }
  ASSERT_GT(arrived, 0);
  EXPECT_FALSE(icon.activeSelf());
  EXPECT_EQ(Time::frameCount(), arrived);
}

}  // namespace
}  // namespace valdrek::gamecore_test
