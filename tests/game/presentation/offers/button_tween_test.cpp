/*
 * Loads a scene with one button and advances its clock step by step to check that ButtonTween
 * carries the button to its target and back again, 15 s for each leg.
 */
#include "game/presentation/offers/button_tween.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tests/game/presentation/presentation_world.h"

namespace valdrek::presentation_test {
namespace {

TEST(ButtonTweenTest, DriftsToItsTargetAndBackWithoutEnd) {
  testing::TestWorldOptions o;
  o.frame_time = 0.25;
  auto world = OpenScene(R"({"objects": [
    {"name": "Far", "position": [100, 40, 0]},
    {"name": "Offer", "position": [100, 0, 0], "components": [
      {"type": "ButtonTween", "fields": {"target": "/Far"}}]}]})",
                         o);
  Transform& t = world->FindObject("Offer")->transform();
  world->Step();            // the start step
  world->StepSeconds(7.5);  // half way, eased in and out
  // The easing is symmetric, so after 7.5 of the 15 s y stands at half of 40.
  EXPECT_NEAR(t.position().y, 20, 0.01f);
  world->StepSeconds(7.5);
  EXPECT_NEAR(t.position().y, 40, 1e-3f);
  world->StepSeconds(15);  // and back
  EXPECT_NEAR(t.position().y, 0, 1e-3f);
  world->StepSeconds(15);
  EXPECT_NEAR(t.position().y, 40, 1e-3f);
  // Both objects have x = 100, so the tween must leave x alone.
  EXPECT_NEAR(t.position().x, 100, 1e-4f);
}

}  // namespace
}  // namespace valdrek::presentation_test
