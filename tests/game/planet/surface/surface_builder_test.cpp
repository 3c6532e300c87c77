/*
 * Checks the meshes that BuildSurfaceMesh and SurfaceBuilder::Rebuild make from a settings object
 * and a list of impacts. The first tests state plain properties of a mesh, the next ones compare
 * builds that must agree whatever the worker limit or the builder's earlier use. The parameterised
 * test sends the same input through the reference loops, from field to triangles to assembled
 * vertices, and compares that result with the builder's.
 */
#include "game/planet/surface/surface_builder.h"

#include <gtest/gtest.h>

#include "engine/jobs/jobs.h"
#include "tests/game/planet/surface/case_names.h"
#include "tests/game/planet/surface/impact_storm.h"
#include "tests/game/planet/surface/surface_reference.h"

namespace valdrek {
namespace {

using reference::FirstDifference;

// The checks are non-fatal, so one run reports every array that differs. FirstDifference returns
// -1 for arrays that match.
void ExpectSameMesh(const SurfaceMesh& a, const SurfaceMesh& b) {
  EXPECT_EQ(a.triangleCount, b.triangleCount);
  EXPECT_EQ(FirstDifference(a.vertices, b.vertices), -1);
  EXPECT_EQ(a.indices, b.indices);
  EXPECT_EQ(FirstDifference(a.normals, b.normals), -1);
  EXPECT_EQ(FirstDifference(a.uv, b.uv), -1);
  EXPECT_EQ(FirstDifference(a.colors, b.colors), -1);
  EXPECT_EQ(a.uses32BitIndices, b.uses32BitIndices);
}

// Here n counts grid points on each axis, so there are n - 1 cubes between them. Spacing and
// sphere centre keep their defaults unless the caller sets them afterwards, as the storm test
// does.
SurfaceSettings Settings(int n, float radius, bool welding, float threshold = 0.5f) {
  SurfaceSettings s;
  s.nX = s.nY = s.nZ = n;
  s.sphereRadius = radius;
  s.vertexWelding = welding;
  s.thresholdValue = threshold;
  return s;
}

TEST(SurfaceBuilderTest, DefaultSettingsGiveTheSevenCornerPatches) {
  const SurfaceMesh mesh = BuildSurfaceMesh(SurfaceSettings{}, {});
  // Fatal, because the size checks and both loops below would also pass on an empty mesh.
  ASSERT_GT(mesh.triangleCount, 0u);
  EXPECT_EQ(mesh.indices.size(), 3 * mesh.triangleCount);
  EXPECT_EQ(mesh.normals.size(), mesh.vertices.size());
  EXPECT_EQ(mesh.uv.size(), mesh.vertices.size());
  EXPECT_EQ(mesh.colors.size(), mesh.vertices.size());
  for (const Color& c : mesh.colors) EXPECT_EQ(c, (Color{0, 1, 0, 1}));
  // Normals point away from the centre.
  for (size_t v = 0; v < mesh.vertices.size(); ++v) {
    EXPECT_GT(glm::dot(mesh.normals[v], mesh.vertices[v]), 0);
  }
}

TEST(SurfaceBuilderTest, EmptyGridGivesAnEmptyMesh) {
  // One point per axis leaves no cube to cut, whatever the sphere radius.
  const SurfaceMesh mesh = BuildSurfaceMesh(Settings(1, 15, true), {});
  EXPECT_EQ(mesh.triangleCount, 0u);
  EXPECT_TRUE(mesh.vertices.empty());
  EXPECT_TRUE(mesh.uv.empty());
}

TEST(SurfaceBuilderTest, WorkerCountAndRepeatsDoNotChangeTheMesh) {
  for (const bool welding : {true, false}) {
    const SurfaceSettings s = Settings(40, 28, welding);
    // The last argument is the radius where the field without impacts equals the threshold: 1 - d
    // / 28 = 0.5 gives d = 14.
    const std::vector<Impact> impacts = testing_support::ImpactStorm(21, 400, 40, 14);
    const SurfaceMesh many = BuildSurfaceMesh(s, impacts);
    const SurfaceMesh again = BuildSurfaceMesh(s, impacts);
    SetMaxWorkerThreads(1);
    const SurfaceMesh one = BuildSurfaceMesh(s, impacts);
    SetMaxWorkerThreads(3);
    const SurfaceMesh three = BuildSurfaceMesh(s, impacts);
    // The limit outlasts the call that sets it, so it is put back to 0 before the fatal assertion,
    // which would leave the test early and keep the limit of 3 for later builds.
    SetMaxWorkerThreads(0);
    ASSERT_GT(many.triangleCount, 1000u);
    ExpectSameMesh(many, again);
    ExpectSameMesh(many, one);
    ExpectSameMesh(many, three);
  }
}

TEST(SurfaceBuilderTest, ReusedBuilderGivesWhatAFreshOneGives) {
  const SurfaceSettings s = Settings(30, 21, true);
  const std::vector<Impact> all = testing_support::ImpactStorm(8, 300, 30, 10.5f);
  SurfaceBuilder builder;
  // Growing impact lists, then a smaller grid: nothing of an earlier rebuild may leak through.
  for (const size_t count : {size_t{0}, size_t{50}, size_t{300}}) {
    // Each span is a prefix of the same storm, so every step keeps the earlier impacts and adds
    // new ones; the first step has none.
    const std::span<const Impact> impacts(all.data(), count);
    ExpectSameMesh(builder.Rebuild(s, impacts), BuildSurfaceMesh(s, impacts));
  }
  // Grid size, radius and welding all change at once here, while the builder still holds whatever
  // the 30 point grid left in it.
  const SurfaceSettings small = Settings(12, 8, false);
  ExpectSameMesh(builder.Rebuild(small, all), BuildSurfaceMesh(small, all));
}

struct PipelineCase {
  int n;
  float gridSize;
  Vector3 sphereCenter;
  float sphereRadius;
  float threshold;
  bool welding;
  int impacts;
};

class SurfaceBuilderStormTest : public ::testing::TestWithParam<PipelineCase> {};

TEST_P(SurfaceBuilderStormTest, WholeRebuildMatchesThePlainLoops) {
  const PipelineCase c = GetParam();
  SurfaceSettings s = Settings(c.n, c.sphereRadius, c.welding, c.threshold);
  s.gridSize = c.gridSize;
  s.sphereCenter = c.sphereCenter;
  // The arguments depend only on the case, so the second and third cases, both 800 + 32 = 832, ask
  // for the same storm and differ in welding alone.
  const std::vector<Impact> impacts =
      testing_support::ImpactStorm(static_cast<uint32_t>(c.impacts + c.n), c.impacts, c.n,
                                   c.sphereRadius * (1 - c.threshold) * c.gridSize);
  const SurfaceMesh mesh = BuildSurfaceMesh(s, impacts);

  const std::vector<ScalarFieldPoint> field = reference::BuildScalarField(
      c.n, c.n, c.n, c.gridSize, c.sphereCenter, c.sphereRadius, impacts);
  const std::vector<ColoredTriangle> tris =
      reference::Polygonise(field, c.n, c.n, c.n, c.threshold, impacts);
  const reference::Assembly plain = reference::Assemble(tris, c.welding, c.threshold);
  std::vector<Vector3> normals;
  // The assembly holds sums of face normals, so they are brought to unit length before the
  // comparison.
  for (const Vector3& n : plain.normalList) normals.push_back(reference::Normalize(n));
  std::vector<Color> colors;
  for (const ColoredVertex& v : plain.coloredVertexList) colors.push_back(v.Color);

  // Guards against a comparison that succeeds because both sides have next to nothing in them.
  ASSERT_GT(tris.size(), 200u);
  EXPECT_EQ(mesh.triangleCount, tris.size());
  const std::vector<Vector2> uv = reference::CalculateUVs(plain.vertexList);
  if (c.welding) {
    // Welded, the vertices are numbered as the polygoniser meets them, not in triangle order.
    EXPECT_EQ(reference::SameUpToNumbering(mesh, plain, normals, uv), "");
    return;
  }
  EXPECT_EQ(FirstDifference(mesh.vertices, plain.vertexList), -1);
  EXPECT_EQ(std::vector<int>(mesh.indices.begin(), mesh.indices.end()), plain.indexList);
  EXPECT_EQ(FirstDifference(mesh.normals, normals), -1);
  EXPECT_EQ(FirstDifference(mesh.uv, uv), -1);
  EXPECT_EQ(FirstDifference(mesh.colors, colors), -1);
}

// In the first case the untouched surface has radius 15 * 0.5 = 7.5 around (5, 5, 5), while the
// points run from 0 to 9, so the grid's faces cut it open. The last case has threshold 0, which
// takes the other index order in Assemble and makes cuts land exactly on grid points.
INSTANTIATE_TEST_SUITE_P(
    Storms, SurfaceBuilderStormTest,
    ::testing::Values(PipelineCase{10, 1, Vector3(0, 0, 0), 15, 0.5f, true, 300},
                      PipelineCase{32, 1, Vector3(0, 0, 0), 22.4f, 0.5f, true, 800},
                      PipelineCase{32, 1, Vector3(0, 0, 0), 22.4f, 0.5f, false, 800},
                      PipelineCase{24, 0.5f, Vector3(-0.5f, -0.5f, -0.5f), 10, 0.3f, true, 300},
                      PipelineCase{20, 1, Vector3(1, -2, 0.5f), 9, 0.0f, true, 250}),
    [](const ::testing::TestParamInfo<PipelineCase>& info) {
      using testing_support::NamePart;
      const PipelineCase& c = info.param;
      // Names must be unique within the suite, and the second and third cases differ only in the
      // welding part.
      return "n" + std::to_string(c.n) + "_spacing" + NamePart(c.gridSize) + "_radius" +
             NamePart(c.sphereRadius) + "_threshold" + NamePart(c.threshold) +
             (c.welding ? "_welded_" : "_unwelded_") + std::to_string(c.impacts) + "impacts";
    });

}  // namespace
}  // namespace valdrek
