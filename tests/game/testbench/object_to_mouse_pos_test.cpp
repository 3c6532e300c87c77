/*
 * Checks that ObjectToMousePos moves the transform given as cursorT under the mouse, at a depth of
 * offsetZ in front of the main camera.
 */
#include "game/testbench/object_to_mouse_pos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "tests/game/testbench/bench_scene.h"

namespace valdrek {
namespace {

using testing::Errors;
using testing::Mouse;
using testing::ScreenCentre;
using testing::TestWorld;

TEST(ObjectToMousePosTest, TheObjectStandsUnderTheMouseAtTheDepthInFrontOfTheCamera) {
  TestWorld world;
  Engine& e = world.engine();
  GameObject& cam = e.CreateGameObject("Main Camera");
  // The component finds its camera as the main camera, so the tag matters here and not only the
  // name.
  cam.set_tag("MainCamera");
  cam.transform().set_position({1, 2, -10});
  const Camera& camera = cam.AddComponent<Camera>();
  GameObject& ball = e.CreateGameObject("Ball");
  auto& follow = e.CreateGameObject("Follow").AddComponent<ObjectToMousePos>();
  follow.cursorT = &ball.transform();
  Mouse(world).SetMousePosition(ScreenCentre(world));
  world.Step();
  // The screen centre lies on the camera's axis, so x and y are the camera's own. The z of 0 is
  // -10 plus a default offsetZ of 10.
  EXPECT_LT(glm::length(ball.transform().position() - Vector3(1, 2, 0)), 1e-4f);

  const Vector2 pixel = ScreenCentre(world) + Vector2(-200, 350);
  Mouse(world).SetMousePosition(pixel);
  follow.offsetZ = 4;
  world.Step();
  const Vector3 p = ball.transform().position();
  EXPECT_NEAR(p.z, -6, 1e-4f);
  // Away from the centre the expected x and y depend on the lens, so the position is projected
  // back to the screen and must return to the mouse pixel. The depth is checked separately above:
  // -10 + 4 = -6.
  const Vector3 back = camera.WorldToScreenPoint(p);
  EXPECT_NEAR(back.x, pixel.x, 1e-2f);
  EXPECT_NEAR(back.y, pixel.y, 1e-2f);
  EXPECT_TRUE(Errors(world).empty());
}

TEST(ObjectToMousePosTest, WithoutACameraOneErrorLineAndNothingMoves) {
  TestWorld world;
  GameObject& ball = world.engine().CreateGameObject("Ball");
  auto& follow = world.engine().CreateGameObject("Follow").AddComponent<ObjectToMousePos>();
  follow.cursorT = &ball.transform();
  // Three frames run without a camera, yet only one line may be logged.
  world.Step(3);
  EXPECT_EQ(ball.transform().position(), Vector3(0, 0, 0));
  EXPECT_EQ(Errors(world), std::vector<std::string>{
                               "ObjectToMousePos on 'Follow': no main camera; nothing moves"});
}

}  // namespace
}  // namespace valdrek
