/*
 * Checks which image, hot spot and mode a component passes to the global cursor, and the debug
 * line it draws from the mouse's ray. The fixture gives it two images of different sizes before
 * the first step, which applies the normal one and confines the cursor. The debug test builds its
 * own world with a camera and a box, because its line needs a ray and something to hit.
 */
#include "game/testbench/cursor_controller.h"

#include <gtest/gtest.h>

#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/debug_lines.h"
#include "engine/render/texture_2d.h"
#include "tests/game/testbench/bench_scene.h"

namespace valdrek {
namespace {

using testing::Mouse;
using testing::ScreenCentre;
using testing::TestWorld;

class CursorControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    normal_.width = 128;
    normal_.height = 64;
    pressed_.width = 32;
    pressed_.height = 48;
    GameObject& go = world_.engine().CreateGameObject("Cursor");
    ctrl_ = &go.AddComponent<CursorController>();
    ctrl_->cursor = &normal_;
    ctrl_->cursorClicked = &pressed_;
    ctrl_->cursorMode = CursorMode::ForceSoftware;
  }
  TestWorld world_;
  Texture2D normal_, pressed_;
  CursorController* ctrl_ = nullptr;
};

TEST_F(CursorControllerTest, TheStartSetsTheNormalImageAndConfinesTheCursor) {
  world_.Step();
  EXPECT_EQ(Cursor::current().image.get(), &normal_);
  // No test code sets a hot spot before this, so (110, 5) is the component's own default.
  EXPECT_EQ(Cursor::current().hotSpot, Vector2(110, 5));
  EXPECT_EQ(Cursor::current().mode, CursorMode::ForceSoftware);
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::Confined);
  EXPECT_EQ(ctrl_->cursorDimenstions, Vector2(128, 64));
}

TEST_F(CursorControllerTest, ThePressedAndTheNormalImageSwapWithTheirSizes) {
  world_.Step();
  // A changed hot spot is picked up at the next image swap, with no further step.
  ctrl_->hotSpotCustom = {3, 4};
  ctrl_->clickedCursor();
  EXPECT_EQ(Cursor::current().image.get(), &pressed_);
  EXPECT_EQ(Cursor::current().hotSpot, Vector2(3, 4));
  EXPECT_EQ(ctrl_->cursorDimenstions, Vector2(32, 48));
  ctrl_->DefaultCursor();
  EXPECT_EQ(Cursor::current().image.get(), &normal_);
  EXPECT_EQ(ctrl_->cursorDimenstions, Vector2(128, 64));
  // No image: the system's arrow, and no size.
  ctrl_->cursorClicked.reset();
  // The size has to fall back to zero here, or the 128 by 64 of the normal image would linger.
  ctrl_->clickedCursor();
  EXPECT_EQ(Cursor::current().image.get(), nullptr);
  EXPECT_EQ(ctrl_->cursorDimenstions, Vector2(0, 0));
}

TEST(CursorControllerDebugTest, WithDebugTheMousesRayIsDrawnToItsHitInThePlane) {
  TestWorld world;
  Engine& e = world.engine();
  e.CreateGameObject("Main Camera").AddComponent<Camera>().transform().set_position({0, 0, -10});
  GameObject& box = e.CreateGameObject("Box");
  box.transform().set_position({10, 0, 0});
  box.AddComponent<BoxCollider>();
  auto& ctrl = e.CreateGameObject("Cursor").AddComponent<CursorController>();
  // Right of the centre: the ray's direction in the x-y plane is +X, toward the box.
  Mouse(world).SetMousePosition(ScreenCentre(world) + Vector2(300, 0));
  // The ray already has the box in its way, so the empty list comes from debug being off and not
  // from a miss.
  world.Step();
  EXPECT_TRUE(e.Get<DebugLines>().lines().empty());
  ctrl.debug = true;
  world.Step();
  const auto& lines = e.Get<DebugLines>().lines();
  ASSERT_EQ(lines.size(), 1u);
  const Ray ray = Camera::main()->ScreenPointToRay(Input::mousePosition());
  EXPECT_EQ(lines[0].start, ray.origin);
  // The box is centred on x = 10 and is 1 wide, so the side facing the ray is at 10 - 0.5 = 9.5.
  // The line ends in the plane z = 0 although it starts at the camera ray's own origin.
  EXPECT_NEAR(lines[0].end.x, 9.5f, 1e-4f);
  EXPECT_NEAR(lines[0].end.y, ray.origin.y, 1e-4f);
  EXPECT_EQ(lines[0].end.z, 0);
  world.Step();
  EXPECT_EQ(e.Get<DebugLines>().lines().size(), 1u);  // this frame's line only
  // Nothing in the way: no line.
  box.SetActive(false);
  // This also shows that the line of the frame before is dropped when no new one replaces it.
  world.Step();
  EXPECT_TRUE(e.Get<DebugLines>().lines().empty());
}

}  // namespace
}  // namespace valdrek
