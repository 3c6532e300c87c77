/*
 * Checks that PauseZentor pauses play mode when its key is pressed, and that the paused frame loop
 * stands still until the pause is lifted.
 */
#include "game/testbench/pause_zentor.h"

#include <gtest/gtest.h>

#include "engine/core/editor_application.h"
#include "tests/game/testbench/bench_scene.h"

namespace valdrek {
namespace {

using testing::Mouse;
using testing::TestWorld;

TEST(PauseZentorTest, TheSpaceBarPausesThePlayModeByDefault) {
  TestWorld world;
  world.engine().CreateGameObject("Pause").AddComponent<PauseZentor>();
  // Another key goes first, to show that the pause depends on the chosen key and not on any key
  // press.
  Mouse(world).SetKey(KeyCode::A, true);
  world.Step();
  EXPECT_FALSE(EditorApplication::isPaused());
  Mouse(world).SetKey(KeyCode::Space, true);
  world.Step();
  EXPECT_TRUE(EditorApplication::isPaused());
  // The paused frame loop holds: no time passes.
  const int64_t frame = Time::frameCount();
  const float time = Time::time();
  world.Step(5);
  EXPECT_EQ(Time::frameCount(), frame);
  // Exact equality is right for a float here, since nothing may be added to the time during the
  // pause.
  EXPECT_EQ(Time::time(), time);
  EditorApplication::set_isPaused(false);
  world.Step();
  EXPECT_EQ(Time::frameCount(), frame + 1);
}

TEST(PauseZentorTest, AnotherKeyWhenSet) {
  TestWorld world;
  world.engine().CreateGameObject("Pause").AddComponent<PauseZentor>().key = KeyCode::P;
  // Setting a key replaces the default: the space bar no longer pauses.
  Mouse(world).SetKey(KeyCode::Space, true);
  world.Step();
  EXPECT_FALSE(EditorApplication::isPaused());
  Mouse(world).SetKey(KeyCode::P, true);
  world.Step();
  EXPECT_TRUE(EditorApplication::isPaused());
}

}  // namespace
}  // namespace valdrek
