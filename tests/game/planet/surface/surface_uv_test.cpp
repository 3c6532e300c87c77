/*
 * Checks the texture coordinates that CalculateUVsZZZ derives from each vertex's direction away
 * from the list's centroid: u from the angle in the xz plane, v from the height along y. The first
 * tests use small point sets whose angles can be worked out by hand. The last one carves a field,
 * polygonises it and holds both the function's result and the mesh's own coordinates against the
 * plain reference loop.
 */
#include "game/planet/surface/surface_uv.h"

#include <cmath>

#include <gtest/gtest.h>

#include "game/planet/surface/update_potential_job.h"
#include "game/planet/surface/update_triangle_list_job.h"
#include "tests/game/planet/surface/impact_storm.h"
#include "tests/game/planet/surface/surface_reference.h"

namespace valdrek {
namespace {

TEST(SurfaceUvTest, AxisDirectionsFromTheCentroid) {
  // Symmetric about (2, -1, 3), so the centroid is exactly that point.
  const Vector3 c(2, -1, 3);
  const std::vector<Vector3> vertices = {c + Vector3(1, 0, 0),  c + Vector3(0, 0, 1),
                                         c + Vector3(-1, 0, 0), c + Vector3(0, 0, -1),
                                         c + Vector3(0, 1, 0),  c + Vector3(0, -1, 0)};
  const std::vector<Vector2> uv = CalculateUVsZZZ(vertices);
  ASSERT_EQ(uv.size(), 6u);
  EXPECT_EQ(uv[0].x, 1.0f);  // 0 is not above the seam value, so 1 is added
  EXPECT_EQ(uv[1].x, 0.25f);
  EXPECT_EQ(uv[2].x, 0.5f);
  // The angle is -90 degrees, a raw u of -0.25, which the added 1 brings to 0.75.
  EXPECT_EQ(uv[3].x, 0.75f);
  EXPECT_EQ(uv[4].y, 1.0f);
  EXPECT_EQ(uv[5].y, 0.0f);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(uv[static_cast<size_t>(i)].y, 0.5f);
}

TEST(SurfaceUvTest, SeamLiesAtThirtyFourPointFiveSixDegrees) {
  const auto uAt = [](float degrees) {
    const float a = degrees * 3.1415927f / 180.0f;
    // The opposite point keeps the centroid at the origin, so the first vertex's direction is the
    // angle asked for.
    const std::vector<Vector3> v = {Vector3(std::cos(a), 0, std::sin(a)),
                                    Vector3(-std::cos(a), 0, -std::sin(a))};
    return CalculateUVsZZZ(v)[0].x;
  };
  // 34 / 360 = 0.0944 is below the seam at about 0.096 and gets 1 added; 35 / 360 = 0.0972 is
  // above it and stays as it is.
  EXPECT_NEAR(uAt(34.0f), 34.0f / 360.0f + 1.0f, 1e-5f);
  EXPECT_NEAR(uAt(35.0f), 35.0f / 360.0f, 1e-5f);
  EXPECT_NEAR(uAt(-90.0f), 0.75f, 1e-5f);
}

TEST(SurfaceUvTest, VertexAtTheCentroidAndEmptyLists) {
  // A lone vertex is its own centroid, so its direction has no length to divide by; a NaN from
  // that would fail the comparison below.
  const std::vector<Vector2> uv = CalculateUVsZZZ(std::vector<Vector3>{Vector3(1, 2, 3)});
  ASSERT_EQ(uv.size(), 1u);
  EXPECT_EQ(uv[0], Vector2(1.0f, 0.5f));  // zero direction: atan2(0, 0) = 0, acos(0) = pi/2
  EXPECT_TRUE(CalculateUVsZZZ({}).empty());
}

TEST(SurfaceUvTest, MatchesThePlainLoopOnACarvedMesh) {
  const std::vector<Impact> impacts = testing_support::ImpactStorm(5, 200, 24, 8);
  const ScalarField field = BuildScalarField(24, 24, 24, 1, Vector3(0, 0, 0), 16, impacts);
  UpdateTriangleListJob job(field, impacts, 0.5f);
  const SurfaceMesh& mesh = job.Run();
  ASSERT_GT(mesh.vertices.size(), 1000u);
  const std::vector<Vector2> plain = reference::CalculateUVs(mesh.vertices);
  EXPECT_EQ(reference::FirstDifference(CalculateUVsZZZ(mesh.vertices), plain), -1);
  // The polygoniser's own coordinates are the same.
  EXPECT_EQ(reference::FirstDifference(mesh.uv, plain), -1);
}

}  // namespace
}  // namespace valdrek
