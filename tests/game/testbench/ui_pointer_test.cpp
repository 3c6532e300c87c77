/*
 * Checks that the pointer's transform follows the mouse and that a press changes the sprite at
 * once but the scale over several frames. Image and pointer share one game object, so both effects
 * show on the same transform. The tests call updateSprite directly instead of pressing a mouse
 * button.
 */
#include "game/testbench/ui_pointer.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "tests/game/testbench/bench_scene.h"

namespace valdrek {
namespace {

using testing::Mouse;
using testing::TestWorld;

class UiPointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& go = world_.engine().CreateGameObject("Pointer");
    image_ = &go.AddComponent<Image>();
    pointer_ = &go.AddComponent<UI_Pointer>();
    pointer_->image = image_;
    pointer_->cursorUp = "up";
    pointer_->cursorDown = "down";
  }
  TestWorld world_;
  Image* image_ = nullptr;
  UI_Pointer* pointer_ = nullptr;
};

TEST_F(UiPointerTest, TheImageFollowsTheMouseInScreenPixels) {
  Mouse(world_).SetMousePosition({120, 340});
  world_.Step();
  EXPECT_EQ(pointer_->transform().position(), Vector3(120, 340, 0));
  Mouse(world_).SetMousePosition({900, 15});
  world_.Step();
  EXPECT_EQ(pointer_->transform().position(), Vector3(900, 15, 0));
}

TEST_F(UiPointerTest, PressingSwapsTheSpriteAndSqueezesTheImageInAFewFrames) {
  world_.Step();
  pointer_->updateSprite(true);
  EXPECT_EQ(image_->sprite, "down");
  world_.Step();
  // One frame in, the scale must still be above its goal of 0.95, which shows that it is eased;
  // three more frames have to finish it.
  EXPECT_GT(image_->transform().localScale().x, 0.95f);
  world_.StepSeconds(0.05);
  EXPECT_NEAR(image_->transform().localScale().x, 0.95f, 1e-5f);
  EXPECT_NEAR(image_->transform().localScale().z, 0.95f, 1e-5f);
  pointer_->updateSprite(false);
  EXPECT_EQ(image_->sprite, "up");
  world_.StepSeconds(0.1);
  EXPECT_NEAR(image_->transform().localScale().y, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace valdrek
