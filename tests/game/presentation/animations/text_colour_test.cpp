// TextColor and SublminalFlash: the face colour at the start step and the blink.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/presentation/animations/sublminal_flash.h"
#include "game/presentation/animations/text_color.h"
#include "tests/game/presentation/presentation_world.h"

namespace valdrek::presentation_test {
namespace {

TEST(TextColorTest, SetsTheFaceColourAtTheStartStep) {
  auto world = OpenScene(R"({"objects": [{"name": "Label", "components": [
    {"type": "Text", "fields": {"color": "#ffffff"}},
    {"type": "TextColor", "fields": {"txtColor": "#ff800040"}}]}]})");
  world->Step();
  const Color c = world->Find<Text>()->color;
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_NEAR(c.g, 128 / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(c.b, 0);
  // The label's own colour names no alpha, so 0x40 = 64 can only come from txtColor: the component
  // sets the alpha along with the face colour.
  EXPECT_NEAR(c.a, 64 / 255.0f, 1e-6f);
}

TEST(SublminalFlashTest, ShowsInOneLateFrameAndHidesInTheNext) {
  auto world = OpenScene(R"({"objects": [{"name": "Label", "components": [
    {"type": "Text"}, {"type": "SublminalFlash", "fields": {"txtColor": "#00ff00", "flash": true}}]}]})");
  Text& text = *world->Find<Text>();
  text.set_enabled(false);  // the start step enables it
  std::vector<bool> shown;
  // The state is sampled after each step, once the late part of the frame has run. Five is odd, so
  // the loop ends on a shown frame, which the check after clearing flash starts from.
  for (int frame = 0; frame < 5; ++frame) {
    world->Step();
    shown.push_back(text.enabled());
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true}));
  // Green at 1 and red at 0 show that txtColor was applied as well as the blink.
  EXPECT_FLOAT_EQ(text.color.g, 1);
  EXPECT_FLOAT_EQ(text.color.r, 0);
  // Cleared, it stays as the last blink left it.
  world->Find<SublminalFlash>()->flash = false;
  world->Step(4);
  EXPECT_TRUE(text.enabled());
}

TEST(SublminalFlashTest, WithoutFlashTheTextIsShownAndStays) {
  auto world = OpenScene(R"({"objects": [{"name": "Label", "components": [
    {"type": "Text"}, {"type": "SublminalFlash"}]}]})");
  Text& text = *world->Find<Text>();
  // Hidden by hand, so that being enabled afterwards must be the component's doing.
  text.set_enabled(false);
  world->Step(3);
  EXPECT_TRUE(text.enabled());
  // With flash left at its default, the blink state is not touched.
  EXPECT_FALSE(world->Find<SublminalFlash>()->flashBool);
}

}  // namespace
}  // namespace valdrek::presentation_test
