#include "game/planet/surface/update_triangle_list_job.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/jobs/jobs.h"
#include "game/planet/surface/marching_cubes_tables.h"
#include "game/planet/surface/update_potential_job.h"
#include "tests/game/planet/surface/case_names.h"
#include "tests/game/planet/surface/impact_storm.h"
#include "tests/game/planet/surface/surface_reference.h"

namespace valdrek {
namespace {

using reference::FirstDifference;

// A field of the given counts and spacing 1, every value 0.
ScalarField ZeroField(int nX, int nY, int nZ) {
  ScalarField field;
  field.Resize(SampleGrid{nX, nY, nZ}, 1);
  std::fill(field.potentials.begin(), field.potentials.end(), 0.0f);
  std::fill(field.impacted.begin(), field.impacted.end(), uint8_t{0});
  return field;
}

// One cube (2 x 2 x 2 samples) whose corners have the given values, in corner order.
ScalarField CubeField(const std::array<float, 8>& values, int impactedCorner = -1) {
  // Corner n sits at grid offset kCornerOffsets[n]; mesh-local = grid - 1.
  ScalarField field = ZeroField(2, 2, 2);
  for (int n = 0; n < 8; ++n) {
    const size_t i = static_cast<size_t>(field.grid.GetLinearIndex(
        kCornerOffsets[n][0], kCornerOffsets[n][1], kCornerOffsets[n][2]));
    field.potentials[i] = values[static_cast<size_t>(n)];
    field.impacted[i] = n == impactedCorner;
  }
  return field;
}

std::vector<ColoredTriangle> Polygonise(const std::array<float, 8>& values, float threshold,
                                        int impactedCorner = -1) {
  const ScalarField field = CubeField(values, impactedCorner);
  UpdateTriangleListJob job(field, {}, threshold);
  return reference::TrianglesOf(job.Run(), threshold);
}

TEST(UpdateTriangleListJobTest, FlagListIsStrictAndMeshLocal) {
  // Samples at (0, 0, 0), (0, 0, 1), (0, 1, 0) and (0, 1, 1).
  ScalarField field = ZeroField(1, 2, 2);
  field.potentials = {0.5f, 0.50001f, -3.0f, 2.0f};
  field.impacted = {0, 1, 0, 0};
  const std::vector<flagNode> flags = UpdateTriangleListJob::BuildFlagList(field, 0.5f);
  ASSERT_EQ(flags.size(), 4u);
  EXPECT_FALSE(flags[0].flag);  // equal to the threshold: not inside
  EXPECT_TRUE(flags[1].flag);
  EXPECT_FALSE(flags[2].flag);
  EXPECT_TRUE(flags[3].flag);
  EXPECT_EQ(flags[1].position, Vector3(-0.5f, -1, 0));
  EXPECT_EQ(flags[1].fieldValue, 0.50001f);
  EXPECT_TRUE(flags[1].impacted);
}

TEST(UpdateTriangleListJobTest, UniformCubesYieldNothing) {
  // With all corners on the same side no edge is cut, whether the cube is wholly inside or wholly
  // outside.
  EXPECT_TRUE(Polygonise({1, 1, 1, 1, 1, 1, 1, 1}, 0.5f).empty());
  EXPECT_TRUE(Polygonise({0, 0, 0, 0, 0, 0, 0, 0}, 0.5f).empty());
  // A corner exactly at the threshold is not flagged, so this is case 0 too.
  EXPECT_TRUE(Polygonise({0.5f, 0, 0, 0, 0, 0, 0, 0}, 0.5f).empty());
}

TEST(UpdateTriangleListJobTest, CaseOneCutsEdgesZeroEightThreeFacingCornerZero) {
  // Corner n sets bit n of the case number, so corner 0 alone gives case 1. Each cut lies at (0.5
  // - 1) / (0 - 1) = 0.5 of its edge.
  const std::vector<ColoredTriangle> tris = Polygonise({1, 0, 0, 0, 0, 0, 0, 0}, 0.5f);
  ASSERT_EQ(tris.size(), 1u);
  // Corner 0 is at mesh-local (-1, -1, -1); the cut points are the midpoints of edges 0, 8, 3.
  EXPECT_EQ(tris[0].vertex0.Position, Vector3(-0.5f, -1, -1));
  EXPECT_EQ(tris[0].vertex1.Position, Vector3(-1, -1, -0.5f));
  EXPECT_EQ(tris[0].vertex2.Position, Vector3(-1, -0.5f, -1));
  const Vector3 a = tris[0].vertex0.Position, b = tris[0].vertex1.Position,
                c = tris[0].vertex2.Position;
  // Here n = (-0.25, -0.25, -0.25) and the corner lies at (-0.5, 0, 0) from a, so the dot product
  // is 0.125. The vertex order makes the normal point into the solid, and swapping two vertices
  // would flip it.
  const Vector3 n = glm::cross(b - a, c - a);
  EXPECT_GT(glm::dot(n, Vector3(-1, -1, -1) - a), 0);
}

TEST(UpdateTriangleListJobTest, CaseTwoFiftyFourCutsEdgesZeroThreeEight) {
  // Bits 1 to 7 give 255 - 1 = 254. The cut points are those of case 1 with the last two
  // exchanged, which turns the normal round.
  const std::vector<ColoredTriangle> tris = Polygonise({0, 1, 1, 1, 1, 1, 1, 1}, 0.5f);
  ASSERT_EQ(tris.size(), 1u);
  EXPECT_EQ(tris[0].vertex0.Position, Vector3(-0.5f, -1, -1));
  EXPECT_EQ(tris[0].vertex1.Position, Vector3(-1, -0.5f, -1));
  EXPECT_EQ(tris[0].vertex2.Position, Vector3(-1, -1, -0.5f));
  // Now the solid is everywhere but corner 0: the triangle faces away from it.
  const Vector3 a = tris[0].vertex0.Position;
  const Vector3 n = glm::cross(tris[0].vertex1.Position - a, tris[0].vertex2.Position - a);
  EXPECT_LT(glm::dot(n, Vector3(-1, -1, -1) - a), 0);
}

TEST(UpdateTriangleListJobTest, InterpolationSnapsWithinTheTolerance) {
  const Vector3 p0(0, 0, 0), p1(1, 0, 0);
  // An infinite end value is snapped to. The plain formula (t - f0) / (f1 - f0) would give
  // infinity over infinity, which is NaN, for an infinite f0, and 0, the wrong end, for an
  // infinite f1.
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float t, f0, f1;
    Vector3 expected;
  };
  // Both ends are tested against the threshold before any division, first end first. Without a
  // snap the fraction is (t - f0) / (f1 - f0), as in (0.5 - 0) / (2 - 0) = 0.25.
  const Case cases[] = {
      {0.5f, 0.500009f, 0.0f, p0},       // first end within 0.00001
      {0.5f, 1.0f, 0.499995f, p1},       // only the second end within it
      {0.5f, 0.500005f, 0.500001f, p0},  // both: the first wins
      {0.5f, inf, 0.0f, p0},
      {0.5f, 1.0f, -inf, p1},
      {0.5f, 1.0f, 0.0f, Vector3(0.5f, 0, 0)},
      {0.5f, 0.0f, 2.0f, Vector3(0.25f, 0, 0)},
      // The single-precision difference 1e-5f is just below the double 0.00001.
      {1e-5f, 0.0f, 1.0f, p0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UpdateTriangleListJob::interpolateVertices(c.t, p0, p1, c.f0, c.f1), c.expected)
        << c.t << " " << c.f0 << " " << c.f1;
  }
  // Just outside the tolerance: a real interpolation, very close to p0 but not on it.
  const Vector3 near = UpdateTriangleListJob::interpolateVertices(0.5f, p0, p1, 0.50002f, 0.0f);
  // The value is 0.00002 from the threshold, twice the tolerance, and the fraction is 0.00002 /
  // 0.50002, about 0.00004.
  EXPECT_GT(near.x, 0.0f);
  EXPECT_LT(near.x, 0.001f);
}

TEST(UpdateTriangleListJobTest, CutPointsSnapToCornersWithinTheTolerance) {
  // 0.499996 is still below the threshold, so corner 1 stays unflagged and the cube remains case
  // 1. Without the snap, vertex0 would lie near x = -0.000008 instead of exactly 0.
  const std::vector<ColoredTriangle> tris = Polygonise({1, 0.499996f, 0, 0, 0, 0, 0, 0}, 0.5f);
  ASSERT_EQ(tris.size(), 1u);
  // Edge 0 runs from corner 0 (1) to corner 1 (within tolerance): it snaps to corner 1.
  EXPECT_EQ(tris[0].vertex0.Position, Vector3(0, -1, -1));
}

TEST(UpdateTriangleListJobTest, GridsThinnerThanTwoSamplesHaveNoCubes) {
  const int counts[][3] = {{1, 10, 10}, {10, 1, 10}, {10, 10, 1}, {0, 0, 0}};
  for (const auto& n : counts) {
    const ScalarField field = BuildScalarField(n[0], n[1], n[2], 1, Vector3(0, 0, 0), 3, {});
    UpdateTriangleListJob job(field, {}, 0.5f);
    EXPECT_EQ(job.CubeCount(), 0);
    const SurfaceMesh& mesh = job.Run();
    EXPECT_EQ(mesh.triangleCount, 0u);
    EXPECT_TRUE(mesh.vertices.empty());
  }
}

TEST(UpdateTriangleListJobTest, DefaultGridCutsOffSevenCorners) {
  const ScalarField field = BuildScalarField(10, 10, 10, 1, Vector3(0, 0, 0), 15, {});
  const std::vector<flagNode> flags = UpdateTriangleListJob::BuildFlagList(field, 0.5f);
  std::map<int, int> outsideByOctant;
  for (const flagNode& node : flags) {
    if (node.flag) continue;
    const Vector3 p = node.position;
    outsideByOctant[(p.x > 0) * 4 + (p.y > 0) * 2 + (p.z > 0)]++;
  }
  int outside = 0;
  for (const auto& [octant, count] : outsideByOctant) outside += count;
  EXPECT_EQ(outside, 25);
  EXPECT_EQ(outsideByOctant.size(), 7u);
  EXPECT_EQ(outsideByOctant.count(7), 0u);  // corner (4, 4, 4) is 6.93 from the centre: inside
  EXPECT_TRUE(flags[999].flag);

  UpdateTriangleListJob job(field, {}, 0.5f);
  // The job's view of the corners is the built list, bit for bit.
  for (int i = 0; i < 1000; ++i) {
    ASSERT_TRUE(reference::SameBits(job.GetFlag(i), flags[static_cast<size_t>(i)])) << i;
  }
  const std::array<flagNode, 8> cube = job.GetCubeFlags(3, 4, 8);
  EXPECT_TRUE(reference::SameBits(cube[6], flags[(4 * 10 + 5) * 10 + 9]));
  const std::vector<ColoredTriangle> tris = reference::TrianglesOf(job.Run(), 0.5f);
  ASSERT_FALSE(tris.empty());
  std::map<int, int> trianglesByOctant;
  for (const ColoredTriangle& t : tris) {
    for (const ColoredVertex* v : {&t.vertex0, &t.vertex1, &t.vertex2}) {
      // The patches lie on the threshold sphere of radius 7.5, up to the linear interpolation.
      EXPECT_NEAR(glm::length(v->Position), 7.5f, 0.15f);
      EXPECT_FALSE(v->Impacted);
      EXPECT_EQ(v->Color, (Color{0, 1, 0, 1}));
    }
    const Vector3 c = (t.vertex0.Position + t.vertex1.Position + t.vertex2.Position) / 3.0f;
    trianglesByOctant[(c.x > 0) * 4 + (c.y > 0) * 2 + (c.z > 0)]++;
  }
  EXPECT_EQ(trianglesByOctant.size(), 7u);
  EXPECT_EQ(trianglesByOctant.count(7), 0u);
}

TEST(UpdateTriangleListJobTest, ImpactedFlagComesFromEitherEndOfTheEdge) {
  // Case 1 with corner 1 impacted: only edge 0 (corners 0-1) touches it.
  const std::vector<ColoredTriangle> tris = Polygonise({1, 0, 0, 0, 0, 0, 0, 0}, 0.5f, 1);
  ASSERT_EQ(tris.size(), 1u);
  // Marking corner 1 leaves its value at 0, so the shape is that of plain case 1 and just the mark
  // and colour of vertex0 change.
  EXPECT_TRUE(tris[0].vertex0.Impacted);
  EXPECT_FALSE(tris[0].vertex1.Impacted);
  EXPECT_FALSE(tris[0].vertex2.Impacted);
  // Impacted without any impact in range: red 0, green 0.
  EXPECT_EQ(tris[0].vertex0.Color, (Color{0, 0, 0, 1}));
  EXPECT_EQ(tris[0].vertex1.Color, (Color{0, 1, 0, 1}));
}

TEST(UpdateTriangleListJobTest, VertexColourTakesTheLatestImpactWithinOneAndAHalfPowers) {
  const Vector3 p(0.25f, -1.5f, 2);
  const auto colourWith = [&](std::vector<Impact> impacts, bool impacted = true) {
    const ScalarField field = ZeroField(6, 6, 6);
    const UpdateTriangleListJob job(field, impacts, 0.5f);
    return job.SetVertex(p, impacted).Color;
  };
  EXPECT_EQ(colourWith({Impact(p + Vector3(1.4f, 0, 0), 1, 7)}), (Color{7, 0, 0, 1}));
  EXPECT_EQ(colourWith({Impact(p + Vector3(0, 1.6f, 0), 1, 7)}), (Color{0, 0, 0, 1}));
  EXPECT_EQ(colourWith({Impact(p + Vector3(0, 0, 2.8f), 2, 7)}), (Color{7, 0, 0, 1}));
  EXPECT_EQ(colourWith({}), (Color{0, 0, 0, 1}));
  // Not impacted: untouched surface whatever is near.
  EXPECT_EQ(colourWith({Impact(p, 1, 7)}, false), (Color{0, 1, 0, 1}));
  // The latest time wins in any list order; times of 0 or less never replace 0.
  const Impact a(p, 1, 3), b(p + Vector3(0.5f, 0, 0), 1, 9), c(p, 2, 5);
  EXPECT_EQ(colourWith({a, b, c}), (Color{9, 0, 0, 1}));
  EXPECT_EQ(colourWith({c, b, a}), (Color{9, 0, 0, 1}));
  EXPECT_EQ(colourWith({Impact(p, 1, 0), Impact(p, 1, -2)}), (Color{0, 0, 0, 1}));
  EXPECT_EQ(colourWith({Impact(p, 1, -2), Impact(p, 1, 4), Impact(p, 5, 2)}), (Color{4, 0, 0, 1}));
}

TEST(UpdateTriangleListJobTest, ScheduledJobCanBeWaitedOnAndMoved) {
  const ScalarField field = BuildScalarField(12, 12, 12, 1, Vector3(0, 0, 0), 10, {});
  UpdateTriangleListJob job(field, {}, 0.5f);
  job.Schedule();
  EXPECT_TRUE(job.IsScheduled());
  UpdateTriangleListJob moved = std::move(job);
  moved.Complete();
  moved.Complete();
  EXPECT_FALSE(moved.IsScheduled());
  const std::vector<ColoredTriangle> tris = reference::TrianglesOf(moved.Mesh(), 0.5f);
  EXPECT_FALSE(tris.empty());
  EXPECT_EQ(moved.Mesh().triangleCount, tris.size());
  // Re-armed for another field, the same job gives that field's triangles.
  const ScalarField smaller = BuildScalarField(12, 12, 12, 1, Vector3(0, 0, 0), 6, {});
  moved.Prepare(smaller, {}, 0.5f);
  UpdateTriangleListJob other(smaller, {}, 0.5f);
  const std::vector<ColoredTriangle> fresh = reference::TrianglesOf(other.Run(), 0.5f);
  EXPECT_EQ(reference::FirstDifference(reference::TrianglesOf(moved.Run(), 0.5f), fresh), -1);
  EXPECT_LT(fresh.size(), tris.size());
}

// The welded mesh against the plain polygoniser and the plain weld by position.
std::string AgainstThePlainWeld(const ScalarField& field, float threshold) {
  UpdateTriangleListJob job(field, {}, threshold);
  const SurfaceMesh& mesh = job.Run();
  const reference::Assembly plain =
      reference::Assemble(reference::Polygonise(field, threshold, {}), true, threshold);
  std::vector<Vector3> normals;
  for (const Vector3& n : plain.normalList) normals.push_back(reference::Normalize(n));
  return reference::SameUpToNumbering(mesh, plain, normals,
                                      reference::CalculateUVs(plain.vertexList));
}

TEST(UpdateTriangleListJobTest, WeldsByExactPositionWhereCutPointsCoincide) {
  // A 3 x 3 x 3 block whose centre lies exactly on the threshold, with its six neighbours
  // inside: the six cut edges from the centre all snap onto it.
  ScalarField star = ZeroField(3, 3, 3);
  const int centre = star.grid.GetLinearIndex(1, 1, 1);
  star.potentials[static_cast<size_t>(centre)] = 0.5f;
  for (const int step : {1, 3, 9}) {
    star.potentials[static_cast<size_t>(centre + step)] = 1;
    star.potentials[static_cast<size_t>(centre - step)] = 1;
  }
  // Spacing so small that every sample of an axis rounds onto one coordinate.
  ScalarField collapsed = BuildScalarField(8, 8, 8, 1, Vector3(0, 0, 0), 3, {});
  collapsed.gridSize = 1e-9f;
  // A sample that is not a number: its cut points are not numbers and never weld.
  ScalarField notANumber = BuildScalarField(8, 8, 8, 1, Vector3(0, 0, 0), 5, {});
  notANumber.potentials[static_cast<size_t>(notANumber.grid.GetLinearIndex(4, 4, 6))] =
      std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* name;
    const ScalarField* field;
  } cases[] = {
      {"snapped centre", &star}, {"collapsed axes", &collapsed}, {"not a number", &notANumber}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AgainstThePlainWeld(*c.field, 0.5f), "");
  }
  // The six snapped cut points are one vertex at the centre; every other cut edge has one.
  UpdateTriangleListJob job(star, {}, 0.5f);
  const SurfaceMesh& mesh = job.Run();
  int cut = 0;
  for (int i = 0; i < 27; ++i) {
    const glm::ivec3 p = star.grid.GetCoordsFromLinear(i);
    const bool inside = star.potentials[static_cast<size_t>(i)] > 0.5f;
    for (const glm::ivec3 step : {glm::ivec3(1, 0, 0), glm::ivec3(0, 1, 0), glm::ivec3(0, 0, 1)}) {
      const glm::ivec3 q = p + step;
      if (q.x > 2 || q.y > 2 || q.z > 2) continue;
      const int j = star.grid.GetLinearIndex(q.x, q.y, q.z);
      cut += inside != (star.potentials[static_cast<size_t>(j)] > 0.5f);
    }
  }
  EXPECT_EQ(mesh.vertices.size(), static_cast<size_t>(cut - 6 + 1));
  EXPECT_EQ(std::count(mesh.vertices.begin(), mesh.vertices.end(), Vector3(-0.5f)), 1);
}

struct PolygoniseCase {
  int n;
  float sphereRadius;
  float threshold;
  int impacts;
};

class UpdateTriangleListJobStormTest : public ::testing::TestWithParam<PolygoniseCase> {};

TEST_P(UpdateTriangleListJobStormTest, MatchesThePlainLoopAndIgnoresTheWorkerCount) {
  const PolygoniseCase c = GetParam();
  const float surface = c.sphereRadius * (1 - c.threshold);
  const std::vector<Impact> impacts =
      testing_support::ImpactStorm(static_cast<uint32_t>(77 + c.n), c.impacts, c.n, surface);
  const ScalarField field =
      BuildScalarField(c.n, c.n, c.n, 1, Vector3(0, 0, 0), c.sphereRadius, impacts);
  const auto run = [&] {
    UpdateTriangleListJob job(field, impacts, c.threshold);
    return SurfaceMesh(job.Run());
  };
  const SurfaceMesh many = run();
  SetMaxWorkerThreads(1);
  const SurfaceMesh one = run();
  SetMaxWorkerThreads(0);
  const std::vector<ColoredTriangle> plain = reference::Polygonise(field, c.threshold, impacts);
  ASSERT_GT(plain.size(), 100u);
  // The plain loop's triangles welded by position: the first corner at a position gives it
  // its colour.
  const reference::Assembly welded = reference::Assemble(plain, true, c.threshold);
  std::vector<Vector3> normals;
  for (const Vector3& n : welded.normalList) normals.push_back(reference::Normalize(n));
  EXPECT_EQ(reference::SameUpToNumbering(many, welded, normals,
                                         reference::CalculateUVs(welded.vertexList)),
            "");
  // One worker or many: the same arrays bit for bit.
  EXPECT_EQ(FirstDifference(many.vertices, one.vertices), -1);
  EXPECT_EQ(many.indices, one.indices);
  EXPECT_EQ(FirstDifference(many.normals, one.normals), -1);
  EXPECT_EQ(FirstDifference(many.uv, one.uv), -1);
  EXPECT_EQ(FirstDifference(many.colors, one.colors), -1);
  int carved = 0, timed = 0;
  for (const ColoredTriangle& t : plain) {
    carved += t.vertex0.Impacted;
    timed += t.vertex0.Color.r > 0;
  }
  EXPECT_GT(carved, 0);
  EXPECT_GT(timed, 0);
}

// The last case has threshold 0, the value of untouched samples beyond the sphere. The strict
// comparison keeps those outside, and cuts towards them snap onto the outer sample.
INSTANTIATE_TEST_SUITE_P(Storms, UpdateTriangleListJobStormTest,
                         ::testing::Values(PolygoniseCase{10, 15, 0.5f, 300},
                                           PolygoniseCase{28, 20, 0.5f, 500},
                                           PolygoniseCase{20, 12, 0.2f, 300},
                                           PolygoniseCase{16, 8, 0.0f, 200}),
                         [](const ::testing::TestParamInfo<PolygoniseCase>& info) {
                           using testing_support::NamePart;
                           const PolygoniseCase& c = info.param;
                           return "n" + std::to_string(c.n) + "_radius" + NamePart(c.sphereRadius) +
                                  "_threshold" + NamePart(c.threshold) + "_" +
                                  std::to_string(c.impacts) + "impacts";
                         });

}  // namespace
}  // namespace valdrek
