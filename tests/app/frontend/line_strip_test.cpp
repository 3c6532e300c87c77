/*
 * Checks the triangle strip built from a line renderer for a given eye position. Each line point
 * yields two vertices, 2 * i and 2 * i + 1, one on either side of the line, and the tests read
 * widths, texture coordinates and colours from those pairs. The same vector is passed to repeated
 * builds, so each build has to replace what the last one left.
 */
#include "app/frontend/line_strip.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/line_renderer.h"

namespace valdrek::frontend {
namespace {

class LineStripTest : public ::testing::Test {
 protected:
  // Each call makes a new object; the engine owns the renderer, so the reference is good while
  // engine_ keeps it.
  LineRenderer& Line(std::vector<Vector3> points) {
    LineRenderer& l = engine_.CreateGameObject("Beam").AddComponent<LineRenderer>();
    l.SetPositions(std::move(points));
    return l;
  }
  Engine engine_;
  std::vector<StripVertex> strip_;
  const Vector3 eye_{0, 0, -10};  // looking along +Z at the XY plane
};

TEST_F(LineStripTest, TheWidthRunsFromStartToEndAcrossTheLineFacingTheEye) {
  LineRenderer& l = Line({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
  l.startWidth = 2;
  l.endWidth = 1;
  BuildLineStrip(l, eye_, strip_);
  ASSERT_EQ(strip_.size(), 6u);
  const float widths[] = {2.0f, 1.5f, 1.0f};
  for (int i = 0; i < 3; ++i) {
    const Vector3 a = strip_[2 * i].position, b = strip_[2 * i + 1].position;
    EXPECT_NEAR(glm::length(b - a), widths[i], 1e-5f);
    // Across the line in the plane the eye sees, centred on the point.
    EXPECT_NEAR(a.x, 5.0f * i, 1e-5f);
    EXPECT_NEAR(a.z, 0, 1e-5f);
    EXPECT_NEAR((a.y + b.y) * 0.5f, 0, 1e-5f);
  }
}

TEST_F(LineStripTest, TextureCoordinatesStretchOverTheLineOrTileByItsWidth) {
  LineRenderer& l = Line({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});
  l.startWidth = l.endWidth = 0.5f;
  BuildLineStrip(l, eye_, strip_);
  EXPECT_FLOAT_EQ(strip_[0].uv.x, 0);
  // The middle point lies 1 along a line of length 4, so u is 1/4. Tiled, u is distance over
  // width: 1 / 0.5 = 2 and 4 / 0.5 = 8.
  EXPECT_FLOAT_EQ(strip_[2].uv.x, 0.25f);
  EXPECT_FLOAT_EQ(strip_[4].uv.x, 1);
  EXPECT_FLOAT_EQ(strip_[0].uv.y, 0);
  EXPECT_FLOAT_EQ(strip_[1].uv.y, 1);
  l.textureMode = LineTextureMode::Tile;
  BuildLineStrip(l, eye_, strip_);
  EXPECT_FLOAT_EQ(strip_[2].uv.x, 2);
  EXPECT_FLOAT_EQ(strip_[4].uv.x, 8);
}

TEST_F(LineStripTest, ColoursBlendAlongTheLengthAndLoopsCloseOnTheFirstPoint) {
  LineRenderer& l = Line({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
  l.startColor = {1, 0, 0, 1};
  l.endColor = {0, 0, 1, 0};
  l.loop = true;
  BuildLineStrip(l, eye_, strip_);
  // Four points and a repeat of the first to close the loop make five pairs.
  ASSERT_EQ(strip_.size(), 10u);
  EXPECT_EQ(strip_[0].color, Vector4(1, 0, 0, 1));
  EXPECT_EQ(strip_[9].color, Vector4(0, 0, 1, 0));
  // Vertex 4 belongs to the third point, 4 along a closed length of 8.
  EXPECT_NEAR(strip_[4].color.x, 0.5f, 1e-5f);  // half way round
  EXPECT_NEAR(glm::length(strip_[8].position + strip_[9].position) * 0.5f, 0, 1e-5f);
}

TEST_F(LineStripTest, LocalPointsFollowTheObjectAndShortLinesDrawNothing) {
  LineRenderer& l = Line({{0, 0, 0}, {1, 0, 0}});
  l.useWorldSpace = false;
  l.transform().set_position({10, 20, 0});
  BuildLineStrip(l, eye_, strip_);
  ASSERT_EQ(strip_.size(), 4u);
  EXPECT_NEAR((strip_[2].position.x + strip_[3].position.x) * 0.5f, 11, 1e-5f);
  EXPECT_NEAR((strip_[2].position.y + strip_[3].position.y) * 0.5f, 20, 1e-5f);
  l.SetPositions({{0, 0, 0}});
  BuildLineStrip(l, eye_, strip_);
  // One point has no direction to spread a width across, and the four vertices of the last build
  // must be gone.
  EXPECT_TRUE(strip_.empty());
}

// The line points straight at the eye, so the cross product of the two directions is zero and
// normalising it would give NaN.
TEST_F(LineStripTest, ALineSeenEndOnStillHasItsWidth) {
  LineRenderer& l = Line({{0, 0, 0}, {0, 0, 5}});
  l.startWidth = l.endWidth = 1;
  BuildLineStrip(l, eye_, strip_);
  ASSERT_EQ(strip_.size(), 4u);
  EXPECT_NEAR(glm::length(strip_[1].position - strip_[0].position), 1, 1e-5f);
  for (const StripVertex& v : strip_) EXPECT_FALSE(std::isnan(v.position.x));
}

}  // namespace
}  // namespace valdrek::frontend
