/*
 * Checks a component that keeps a line renderer's two points on two objects. Ends, width and
 * material are set before the first step, and the renderer is read after each step. A second test
 * leaves the renderer out and expects a single error line.
 */
#include "game/testbench/draw_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "tests/game/testbench/bench_scene.h"

namespace valdrek {
namespace {

using testing::Errors;
using testing::TestWorld;

TEST(DrawLineTest, TheTwoPointsFollowTheEndsWithTheWidthAndMaterial) {
  TestWorld world;
  Engine& e = world.engine();
  GameObject& a = e.CreateGameObject("A");
  GameObject& b = e.CreateGameObject("B");
  a.transform().set_position({1, 2, 3});
  b.transform().set_position({-4, 5, 6});
  GameObject& go = e.CreateGameObject("Line");
  auto& renderer = go.AddComponent<LineRenderer>();
  // Starts from five points, so ending with two shows that the component sets the count itself.
  renderer.set_positionCount(5);
  Material material;
  auto& line = go.AddComponent<DrawLine>();
  line.startPoint = &a;
  line.target = &b;
  line.LineWidth = 0.25f;
  line.lineMaterial = &material;
  world.Step();
  EXPECT_EQ(renderer.positions(), (std::vector<Vector3>{{1, 2, 3}, {-4, 5, 6}}));
  EXPECT_EQ(renderer.startWidth, 0.25f);
  EXPECT_EQ(renderer.endWidth, 0.25f);
  // Compares addresses, so the renderer must hold this very material and not a copy.
  EXPECT_EQ(renderer.sharedMaterial(), &material);

  // Moves one end after the first step, which fails if the points are read only once.
  b.transform().set_position({7, 0, 0});
  world.Step();
  EXPECT_EQ(renderer.GetPosition(1), Vector3(7, 0, 0));
  EXPECT_EQ(renderer.GetPosition(0), Vector3(1, 2, 3));
  EXPECT_TRUE(Errors(world).empty());
}

TEST(DrawLineTest, WithoutALineRendererOneErrorLineNamesTheObject) {
  TestWorld world;
  GameObject& go = world.engine().CreateGameObject("Lonely");
  go.AddComponent<DrawLine>();
  world.Step(3);
  EXPECT_EQ(Errors(world), std::vector<std::string>{
                               "DrawLine on 'Lonely': no LineRenderer on the object; no line"});
}

}  // namespace
}  // namespace valdrek
