/*
 * Checks how a line renderer stores its points, derives its bounds from points and width, and
 * keeps material changes to itself. Each test makes its own engine, whose log also serves to count
 * rejected calls.
 */
#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace valdrek {
namespace {

// Points added by a larger count start at zero. Index 2 is one past the end for 2 points; it and
// -1 each log an error and leave the count alone.
TEST(LineRendererTest, PointsAreSetByIndexWithinTheCount) {
  Engine engine;
  auto& line = engine.CreateGameObject("beam").AddComponent<LineRenderer>();
  EXPECT_EQ(line.positionCount(), 0);
  line.set_positionCount(2);
  line.SetPosition(1, {0, 0, 40});
  EXPECT_EQ(line.GetPosition(0), Vector3(0));
  EXPECT_EQ(line.GetPosition(1), Vector3(0, 0, 40));
  line.SetPosition(2, {1, 1, 1});
  line.SetPosition(-1, {1, 1, 1});
  EXPECT_EQ(line.positionCount(), 2);
  EXPECT_EQ(engine.log().Count(LogLevel::Error, "out of range for 2 points"), 2);
  line.set_positionCount(1);
  EXPECT_EQ(line.positions(), (std::vector<Vector3>{{0, 0, 0}}));
}

// The larger width, 2, pads the box by 1 on each side: z from 0 to 8 becomes -1 to 9, a size of
// 10.
TEST(LineRendererTest, BoundsCoverThePointsAndTheWidth) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("bolt");
  go.transform().set_position({10, 0, 0});
  auto& line = go.AddComponent<LineRenderer>();
  line.startWidth = 0.5f;
  line.endWidth = 2;
  line.SetPositions({{0, 0, 0}, {0, 0, 8}});
  // World points: the object's position does not matter.
  EXPECT_EQ(line.bounds().center, Vector3(0, 0, 4));
  EXPECT_EQ(line.bounds().size(), Vector3(2, 2, 10));
  // Own-space points move with the object.
  line.useWorldSpace = false;
  EXPECT_EQ(line.bounds().center, Vector3(10, 0, 4));
}

// Calling material() gives each renderer its own copy, so neither the other line nor the shared
// material sees the change.
TEST(LineRendererTest, TextureTilingGoesToTheLinesOwnMaterial) {
  Engine engine;
  Material beam("Beam");
  auto& a = engine.CreateGameObject("a").AddComponent<LineRenderer>();
  auto& b = engine.CreateGameObject("b").AddComponent<LineRenderer>();
  a.set_sharedMaterial(&beam);
  b.set_sharedMaterial(&beam);
  a.material().SetTextureScale("_BaseMap", {12, 1});
  b.material().SetTextureOffset("_BaseMap", {0.3f, 0});
  EXPECT_EQ(a.material().mainTextureScale, Vector2(12, 1));
  EXPECT_EQ(a.material().mainTextureOffset, Vector2(0, 0));
  EXPECT_EQ(b.material().mainTextureScale, Vector2(1, 1));
  EXPECT_EQ(beam.mainTextureScale, Vector2(1, 1));
}

}  // namespace
}  // namespace valdrek
