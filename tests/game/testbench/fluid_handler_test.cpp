/*
 * Checks a launcher that clones a ball template on a timer, and the ball's handler, which keeps a
 * point charge at the ball and destroys it on touching the floor. Scenes come from JSON, with the
 * floor optional so that the timing and launch tests have nothing in the way. Tests either let
 * time pass or call LaunchFluidBall by hand, and count the results through Balls.
 */
#include "game/testbench/fluid_handler.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/testbench/fluid_ball_handler.h"
#include "tests/game/testbench/bench_scene.h"

namespace valdrek {
namespace {

using testing::Errors;
using testing::TestWorld;

constexpr Vector3 kLaunch{0, 5, 0};
constexpr Vector3 kVelocity{3, 4, 0};

// The launcher with a ball template (trigger sphere, body, handler) and, when asked, a
// floor under the launch point.
nlohmann::json FluidSceneJson(bool floor) {
  using nlohmann::json;
  json objects = {
      {{"name", "Launcher"},
       {"components",
        {{{"type", "FluidHandler"},
          {"fields",
           {{"fluidBall", "/Ball"},
            {"fluidBallLaunchPosition", {kLaunch.x, kLaunch.y, kLaunch.z}},
            {"fluidBallLaunchVelocity", {kVelocity.x, kVelocity.y, kVelocity.z}}}}}}}},
      // The template waits far below, out of every test's way.
      {{"name", "Ball"},
       {"position", {0, -100, 0}},
       {"components",
        {{{"type", "SphereCollider"}, {"fields", {{"radius", 0.3}, {"isTrigger", true}}}},
         {{"type", "Rigidbody"}, {"fields", {{"useGravity", false}}}},
         {{"type", "FluidBallHandler"}, {"fields", {{"charge", 2.5}}}}}}}};
  // The floor is 1 thick about y = -2, so its top is at -1.5, which is 6.5 below the launch point.
  if (floor) {
    objects.push_back({{"name", "Floor"},
                       {"position", {0, -2, 0}},
                       {"scale", {100, 1, 100}},
                       {"components", {{{"type", "BoxCollider"}}}}});
  }
  return {{"objects", objects}};
}

// Clones share the template's name, so height tells them apart: the template waits at -100, under
// the limit of -50. A ball that fell below -50 would drop out of the count too.
std::vector<GameObject*> Balls(TestWorld& world) {
  std::vector<GameObject*> out;
  world.engine().ForEachObject([&](GameObject& go) {
    if (go.name() == "Ball" && go.transform().position().y > -50) out.push_back(&go);
  });
  return out;
}

TEST(FluidHandlerTest, TheFirstBallAfterASecondThenOneEvery0_3Seconds) {
  TestWorld world;
  ASSERT_TRUE(world.LoadSceneJson("fluid-test", FluidSceneJson(false).dump()));
  // The first launch is due at 1 second. The checks fall at 0.98, 1.03, 1.33 and 2.23 seconds,
  // each clear of a launch; the last has passed 1.3, 1.6, 1.9 and 2.2, which makes five balls.
  world.StepSeconds(0.98);
  EXPECT_TRUE(Balls(world).empty());
  world.StepSeconds(0.05);
  ASSERT_EQ(Balls(world).size(), 1u);
  world.StepSeconds(0.3);
  EXPECT_EQ(Balls(world).size(), 2u);
  world.StepSeconds(0.9);
  EXPECT_EQ(Balls(world).size(), 5u);
  EXPECT_TRUE(Errors(world).empty());
}

TEST(FluidHandlerTest, ABallStartsNearTheLaunchPointAtTheLaunchVelocityWithItsCharge) {
  TestWorld world;
  ASSERT_TRUE(world.LoadSceneJson("fluid-test", FluidSceneJson(false).dump()));
  auto& launcher = *world.Find<FluidHandler>();
  world.Step();
  // Twenty launches sample the random offset, up to 1 on each axis. After a single step the timer
  // has not fired, so the count is exact.
  for (int i = 0; i < 20; ++i) launcher.LaunchFluidBall();
  const auto balls = Balls(world);
  ASSERT_EQ(balls.size(), 20u);
  for (GameObject* ball : balls) {
    const Vector3 offset = ball->transform().position() - kLaunch;
    for (int k = 0; k < 3; ++k) {
      EXPECT_GE(offset[k], -1.0f);
      EXPECT_LE(offset[k], 1.0f);
    }
    EXPECT_EQ(ball->GetComponent<Rigidbody>()->velocity(), kVelocity);
  }
  // The handler copies the position as it runs, so the charge is read only after a step. Ten more
  // frames show that it follows the moving ball.
  world.Step();
  auto* handler = balls[0]->GetComponent<FluidBallHandler>();
  EXPECT_EQ(handler->pointCharge().position, balls[0]->transform().position());
  EXPECT_EQ(handler->pointCharge().charge, 2.5f);
  world.Step(10);
  EXPECT_EQ(handler->pointCharge().position, balls[0]->transform().position());
}

TEST(FluidHandlerTest, ABallThatTouchesTheFloorIsDestroyedAndOnlyTheFloorDoesIt) {
  TestWorld world;
  ASSERT_TRUE(world.LoadSceneJson("fluid-test", FluidSceneJson(true).dump()));
  auto& launcher = *world.Find<FluidHandler>();
  world.Step();
  launcher.CancelInvoke();  // one ball, launched by hand
  launcher.LaunchFluidBall();
  GameObject* ball = Balls(world).at(0);
  // The ball starts between y = 4 and 6 and falls 10 units a second. In 0.3 seconds it falls 3,
  // clear of the wall 2 below it. With its radius of 0.3 it meets the floor at y = -1.2, after
  // 0.52 to 0.72 seconds, well within the total of 1.3.
  ball->GetComponent<Rigidbody>()->set_velocity({0, -10, 0});
  // A wall that is not the floor, on the way down, is passed through.
  GameObject& wall = world.engine().CreateGameObject("Wall");
  wall.transform().set_position(ball->transform().position() + Vector3(0, -2, 0));
  wall.AddComponent<BoxCollider>().size = {0.1f, 0.1f, 0.1f};
  world.StepSeconds(0.3);
  ASSERT_EQ(Balls(world).size(), 1u);
  world.StepSeconds(1.0);
  EXPECT_TRUE(Balls(world).empty());
}

TEST(FluidHandlerTest, WithoutABallTemplateOneErrorLine) {
  TestWorld world;
  auto& launcher = world.engine().CreateGameObject("Launcher").AddComponent<FluidHandler>();
  // Two seconds would cover launches at 1, 1.3, 1.6 and 1.9, yet only one line is logged.
  world.StepSeconds(2);
  EXPECT_FALSE(launcher.fluidBall);
  EXPECT_EQ(Errors(world),
            std::vector<std::string>{"FluidHandler on 'Launcher': no fluidBall; no launch"});
}

}  // namespace
}  // namespace valdrek
