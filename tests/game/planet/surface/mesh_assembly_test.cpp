/*
 * Checks how MeshAssembly turns a flat triangle list into parallel vertex, normal and colour lists
 * plus an index list. Triangles come either written by hand or from a polygonised scalar field,
 * and go in with a welding flag and a threshold. Welding decides whether corners at equal
 * positions share an entry, and the sign of the threshold decides the winding of the indices.
 * Expected values are worked by hand, recomputed with FaceNormal, or taken from a separate
 * reference assembly that must agree exactly.
 */
#include "game/planet/surface/mesh_assembly.h"

#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

#include "game/planet/surface/update_potential_job.h"
#include "tests/game/planet/surface/surface_reference.h"

namespace valdrek {
namespace {

// Red doubles as a marker that tells otherwise equal vertices apart; any value above 0 also sets
// Impacted.
ColoredVertex V(Vector3 p, float red = 0) {
  ColoredVertex v;
  v.Position = p;
  v.Color = Color{red, 0, 0, 1};
  v.Impacted = red > 0;
  return v;
}

ColoredTriangle T(Vector3 a, Vector3 b, Vector3 c) {
  return ColoredTriangle{V(a), V(b), V(c)};
}

// With radius 15 the field falls to 0.5 at distance 7.5, while the grid's farthest corner is about
// 8.66 from the centre, so the default surface only cuts off corners.
std::vector<ColoredTriangle> DefaultTriangles(float threshold = 0.5f, float radius = 15) {
  const ScalarField field = BuildScalarField(10, 10, 10, 1, Vector3(0, 0, 0), radius, {});
  return reference::Polygonise(field, threshold, {});
}

TEST(MeshAssemblyTest, FaceNormalPointsOutOfTheSolid) {
  // The case-1 triangle of the cube at mesh-local (-1, -1, -1): the solid is round corner 0.
  const ColoredTriangle t =
      T(Vector3(-0.5f, -1, -1), Vector3(-1, -1, -0.5f), Vector3(-1, -0.5f, -1));
  const Vector3 n = FaceNormal(t);
  EXPECT_NEAR(glm::length(n), 1.0f, 1e-6f);
  // From vertex0 to the solid corner is (-0.5, 0, 0), so a negative dot product means the normal
  // points away from the solid.
  EXPECT_LT(glm::dot(n, Vector3(-1, -1, -1) - t.vertex0.Position), 0);
  // Degenerate: zero normal.
  EXPECT_EQ(FaceNormal(T(Vector3(1, 2, 3), Vector3(1, 2, 3), Vector3(2, 2, 3))), Vector3(0, 0, 0));
}

TEST(MeshAssemblyTest, WithoutWeldingEveryTriangleHasItsOwnThreeVertices) {
  const std::vector<ColoredTriangle> tris = DefaultTriangles();
  MeshAssembly mesh;
  mesh.CreateVertexIndexNormalListsFromTriangles(tris, false, 0.5f);
  ASSERT_EQ(mesh.vertexList.size(), 3 * tris.size());
  ASSERT_EQ(mesh.normalList.size(), mesh.vertexList.size());
  ASSERT_EQ(mesh.coloredVertexList.size(), mesh.vertexList.size());
  ASSERT_EQ(mesh.indexList.size(), 3 * tris.size());
  for (size_t t = 0; t < tris.size(); ++t) {
    const Vector3 n = FaceNormal(tris[t]);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(mesh.normalList[3 * t + k], n);
    // Only the indices are reversed; vertices stay in input order. Triangle 1 owns vertices 3, 4,
    // 5 and is indexed 5, 4, 3.
    EXPECT_EQ(mesh.vertexList[3 * t], tris[t].vertex0.Position);
    // Positive threshold: indices reversed.
    EXPECT_EQ(mesh.indexList[3 * t], static_cast<int>(3 * t + 2));
    EXPECT_EQ(mesh.indexList[3 * t + 1], static_cast<int>(3 * t + 1));
    EXPECT_EQ(mesh.indexList[3 * t + 2], static_cast<int>(3 * t));
  }
  EXPECT_FALSE(mesh.uses32BitIndices);
}

TEST(MeshAssemblyTest, WeldedVertexCarriesTheNormalisedSumOfItsFaceNormals) {
  const Vector3 shared(0, 0, 0);
  const std::vector<ColoredTriangle> tris = {T(shared, Vector3(1, 0, 0), Vector3(0, 1, 0)),
                                             T(shared, Vector3(0, 0, 1), Vector3(1, 0, 0))};
  MeshAssembly mesh;
  mesh.CreateVertexIndexNormalListsFromTriangles(tris, true, 0.5f);
  ASSERT_EQ(mesh.vertexList.size(), 4u);
  const Vector3 sum = FaceNormal(tris[0]) + FaceNormal(tris[1]);
  // The list holds the raw sum, which is longer than 1 here because two perpendicular unit normals
  // meet. Unit length comes only from NormalizedArrayFromList.
  EXPECT_EQ(mesh.normalList[0], sum);
  EXPECT_EQ(NormalizedArrayFromList(mesh.normalList)[0], math::Normalized(sum));
  EXPECT_EQ(mesh.normalList[1], sum);  // (1, 0, 0) is shared as well
  EXPECT_EQ(mesh.normalList[2], FaceNormal(tris[0]));
  // Vertices are numbered by first appearance, so (0, 0, 1) becomes 3. The second triangle reads
  // 0, 3, 1 in input order and 1, 3, 0 reversed.
  EXPECT_EQ(mesh.indexList, (std::vector<int>{2, 1, 0, 1, 3, 0}));
}

TEST(MeshAssemblyTest, WeldingOnTheDefaultGridSumsEveryTriangleAtAVertex) {
  const std::vector<ColoredTriangle> tris = DefaultTriangles();
  MeshAssembly mesh;
  mesh.CreateVertexIndexNormalListsFromTriangles(tris, true, 0.5f);
  ASSERT_LT(mesh.vertexList.size(), 3 * tris.size());
  std::vector<Vector3> sums(mesh.vertexList.size(), Vector3(0, 0, 0));
  std::vector<int> uses(mesh.vertexList.size(), 0);
  for (size_t t = 0; t < tris.size(); ++t) {
    const Vector3 n = FaceNormal(tris[t]);
    // Listed last corner first, to match the reversed indices of a positive threshold.
    const Vector3 expected[3] = {tris[t].vertex2.Position, tris[t].vertex1.Position,
                                 tris[t].vertex0.Position};
    for (size_t k = 0; k < 3; ++k) {
      const size_t v = static_cast<size_t>(mesh.indexList[3 * t + k]);
      EXPECT_EQ(mesh.vertexList[v], expected[k]);
      // Added in triangle order because the comparison below is exact: float sums taken in another
      // order may round differently.
      sums[v] += n;
      ++uses[v];
    }
  }
  int shared = 0;
  for (size_t v = 0; v < sums.size(); ++v) {
    EXPECT_EQ(mesh.normalList[v], sums[v]);
    shared += uses[v] > 1;
  }
  EXPECT_GT(shared, 0);
  // Every position appears once.
  std::map<std::tuple<float, float, float>, int> seen;
  // A new key starts at 0, and the post-increment returns the count before this vertex, so a
  // repeated position yields 1 and fails.
  for (const Vector3& p : mesh.vertexList) EXPECT_EQ(seen[std::make_tuple(p.x, p.y, p.z)]++, 0);
  // Fronts face out of the solid: (b - a) x (c - a) agrees with the face normal.
  for (size_t t = 0; t < tris.size(); ++t) {
    const Vector3 a = mesh.vertexList[static_cast<size_t>(mesh.indexList[3 * t])];
    const Vector3 b = mesh.vertexList[static_cast<size_t>(mesh.indexList[3 * t + 1])];
    const Vector3 c = mesh.vertexList[static_cast<size_t>(mesh.indexList[3 * t + 2])];
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), FaceNormal(tris[t])), 0);
  }
}

TEST(MeshAssemblyTest, ThresholdOfZeroOrBelowKeepsTheTableOrder) {
  const std::vector<ColoredTriangle> tris = {
      T(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0))};
  // Zero itself belongs to the unreversed side, so both the boundary and a negative value are
  // tried.
  for (const float threshold : {0.0f, -0.5f}) {
    MeshAssembly mesh;
    mesh.CreateVertexIndexNormalListsFromTriangles(tris, true, threshold);
    EXPECT_EQ(mesh.indexList, (std::vector<int>{0, 1, 2}));
    MeshAssembly unwelded;
    unwelded.CreateVertexIndexNormalListsFromTriangles(tris, false, threshold);
    EXPECT_EQ(unwelded.indexList, (std::vector<int>{0, 1, 2}));
  }
}

TEST(MeshAssemblyTest, PositionsWeldOnlyWhenExactlyEqualAndKeepTheFirstColour) {
  const Vector3 p(0.1f, 0.2f, 0.3f);
  // One float step above 0.1, the smallest possible gap; welding with any tolerance would merge it
  // with p.
  const Vector3 nextToP(std::nextafter(0.1f, 1.0f), 0.2f, 0.3f);
  const std::vector<ColoredTriangle> tris = {
      ColoredTriangle{V(p, 1), V(Vector3(1, 0, 0)), V(Vector3(0, 1, 0))},
      ColoredTriangle{V(p, 2), V(nextToP, 3), V(Vector3(-0.0f, 1, 0))}};
  MeshAssembly mesh;
  mesh.CreateVertexIndexNormalListsFromTriangles(tris, true, 0.5f);
  ASSERT_EQ(mesh.vertexList.size(), 4u);  // p and (0, 1, 0) weld; the neighbour of p does not
  // The second triangle brings p again with red 2; the weld keeps the first entry and drops that
  // colour. The -0.0 corner likewise welds with 0, since the two compare equal.
  EXPECT_EQ(mesh.coloredVertexList[0].Color.r, 1.0f);
  EXPECT_EQ(mesh.coloredVertexList[3].Color.r, 3.0f);
  EXPECT_EQ(mesh.VertexColors()[0], (Color{1, 0, 0, 1}));
  EXPECT_EQ(mesh.indexList, (std::vector<int>{2, 1, 0, 2, 3, 0}));
}

TEST(MeshAssemblyTest, DegenerateTrianglesStayWithAZeroNormal) {
  const Vector3 p(1, 1, 1);
  MeshAssembly mesh;
  mesh.CreateVertexIndexNormalListsFromTriangles(
      std::vector<ColoredTriangle>{T(p, p, Vector3(2, 1, 1))}, false, 0.5f);
  // The collapsed triangle is kept, not filtered out, so index counts still follow the triangle
  // count.
  ASSERT_EQ(mesh.indexList.size(), 3u);
  for (const Vector3& n : mesh.normalList) EXPECT_EQ(n, Vector3(0, 0, 0));
}

TEST(MeshAssemblyTest, MoreThan65535VerticesNeed32BitIndices) {
  // Three vertices each: 21845 triangles give 65535 vertices, the last count that fits 16-bit
  // indices here, and 21846 give 65538.
  for (const auto& [triangles, expected] : {std::pair{21845, false}, std::pair{21846, true}}) {
    std::vector<ColoredTriangle> tris;
    for (int t = 0; t < triangles; ++t) {
      // A separate x for each triangle keeps welding from merging any corners.
      const float x = static_cast<float>(t);
      tris.push_back(T(Vector3(x, 0, 0), Vector3(x, 1, 0), Vector3(x, 0, 1)));
    }
    MeshAssembly unwelded;
    unwelded.CreateVertexIndexNormalListsFromTriangles(tris, false, 0.5f);
    EXPECT_EQ(unwelded.uses32BitIndices, expected) << triangles;
    // Welded, the same triangles share nothing and count the same.
    MeshAssembly welded;
    welded.CreateVertexIndexNormalListsFromTriangles(tris, true, 0.5f);
    EXPECT_EQ(welded.uses32BitIndices, expected) << triangles;
    welded.Clear();
    EXPECT_TRUE(welded.vertexList.empty());
    // Clear has to reset the flag as well as the lists; the second pass would otherwise leave it
    // true.
    EXPECT_FALSE(welded.uses32BitIndices);
  }
}

TEST(MeshAssemblyTest, NormalizedArrayZeroesTinyVectors) {
  // The lengths are 5, 1e-6, 0 and 2e-5. The cutoff lies between 1e-6 and 2e-5, so the last vector
  // still scales up to full unit length.
  const std::vector<Vector3> in = {Vector3(3, 0, 4), Vector3(1e-6f, 0, 0), Vector3(0, 0, 0),
                                   Vector3(0, 2e-5f, 0)};
  const std::vector<Vector3> out = NormalizedArrayFromList(in);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0], Vector3(0.6f, 0, 0.8f));
  EXPECT_EQ(out[1], Vector3(0, 0, 0));
  EXPECT_EQ(out[2], Vector3(0, 0, 0));
  EXPECT_EQ(out[3], Vector3(0, 1, 0));
}

TEST(MeshAssemblyTest, MatchesThePlainAssemblyBitForBit) {
  for (const bool welding : {true, false}) {
    for (const float threshold : {0.5f, 0.0f}) {
      // At radius 15 every sample stays above 0, so threshold 0 would cut nothing. Radius 6 brings
      // the zero level inside the grid.
      const std::vector<ColoredTriangle> tris = DefaultTriangles(threshold, threshold > 0 ? 15 : 6);
      // Two empty assemblies would match trivially and prove nothing.
      ASSERT_FALSE(tris.empty());
      MeshAssembly mesh;
      mesh.CreateVertexIndexNormalListsFromTriangles(tris, welding, threshold);
      const reference::Assembly plain = reference::Assemble(tris, welding, threshold);
      EXPECT_EQ(reference::FirstDifference(mesh.vertexList, plain.vertexList), -1);
      EXPECT_EQ(reference::FirstDifference(mesh.normalList, plain.normalList), -1);
      EXPECT_EQ(reference::FirstDifference(mesh.coloredVertexList, plain.coloredVertexList), -1);
      EXPECT_EQ(mesh.indexList, plain.indexList);
    }
  }
}

}  // namespace
}  // namespace valdrek
