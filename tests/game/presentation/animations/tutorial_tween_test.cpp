#include "game/presentation/animations/tutorial_tween.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "tests/game/presentation/presentation_world.h"

namespace valdrek::presentation_test {
namespace {

TEST(TutorialTweenTest, PulsesWithoutEndWhileEnabledAndStopsInPlaceWhenDisabled) {
  auto world = OpenScene(R"({"objects": [{"name": "Hint", "components": [
    {"type": "TutorialTween"}]}]})");
  TutorialTween* pulse = world->Find<TutorialTween>();
  Transform& t = pulse->transform();
  float largest = 1;
  for (int frame = 0; frame < 60 * 5; ++frame) {
    world->Step();
    largest = std::max(largest, t.localScale().x);
  }
  // A punch of 0.1 on every axis, still going after five loops of a second.
  EXPECT_GT(largest, 1.05f);
  EXPECT_LE(largest, 1.1f + 1e-4f);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  world->StepSeconds(0.25);
  const Vector3 mid = t.localScale();
  ASSERT_NE(mid, (Vector3{1, 1, 1}));
  pulse->set_enabled(false);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  world->Step(10);
  EXPECT_EQ(t.localScale(), mid);  // killed without completing
  pulse->set_enabled(true);        // a fresh pulse, one tween
  EXPECT_EQ(Tweens::ActiveCount(), 1);
}

}  // namespace
}  // namespace valdrek::presentation_test
