/*
 * Checks the rules a mesh keeps between its vertices, triangles and per-vertex data. Vertices come
 * first, because triangle indices and the lengths of the other lists are checked against their
 * count. Calls that break a rule return false, log an error and leave the mesh as it was. Tests
 * that count log lines create an engine before the mesh, while the others use a mesh on its own.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace valdrek {
namespace {

// Lays the points out in rows of 256, so each has a different position: point 300 is at (44, 1,
// 0).
std::vector<Vector3> Grid(int count) {
  std::vector<Vector3> v(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) v[static_cast<size_t>(i)] = Vector3(i % 256, i / 256, 0);
  return v;
}

// The switch happens in SetTriangles, not when the vertices arrive. With 65535 vertices the last
// index is 65534 and 16 bits remain. With 65536 it is 65535, which would still fit into 16 bits
// but is expected to widen the format.
TEST(MeshTest, SixteenBitMeshWidensItselfAboveTheLimit) {
  struct Case {
    int vertices;
    IndexFormat expected;
    bool widened;
  };
  const Case cases[] = {
      {3, IndexFormat::UInt16, false},
      {65535, IndexFormat::UInt16, false},
      {65536, IndexFormat::UInt32, true},
      {70000, IndexFormat::UInt32, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vertices);
    Engine engine;
    Mesh mesh("surface");
    ASSERT_TRUE(mesh.SetVertices(Grid(c.vertices)));
    EXPECT_EQ(mesh.indexFormat(), IndexFormat::UInt16);  // vertices alone change nothing
    const uint32_t last = static_cast<uint32_t>(c.vertices - 1);
    ASSERT_TRUE(mesh.SetTriangles({0, 1, last}));
    EXPECT_EQ(mesh.indexFormat(), c.expected);
    EXPECT_EQ(mesh.indexFormatWidened(), c.widened);
    EXPECT_EQ(mesh.GetTriangles(0).back(), last);  // the high index survives intact
    EXPECT_EQ(engine.log().Count(LogLevel::Warning, "switched to 32-bit indices"),
              c.widened ? 1 : 0);
  }
}

// Choosing 32 bits oneself does not count as widening. The flag is set once a request for 16 bits
// is overruled because the mesh is too big for it.
TEST(MeshTest, AskingForSixteenBitsOnABigMeshKeepsThirtyTwo) {
  Engine engine;
  Mesh mesh;
  mesh.set_indexFormat(IndexFormat::UInt32);
  ASSERT_TRUE(mesh.SetVertices(Grid(65536)));
  ASSERT_TRUE(mesh.SetTriangles({0, 1, 65535}));
  EXPECT_FALSE(mesh.indexFormatWidened());
  mesh.set_indexFormat(IndexFormat::UInt16);
  EXPECT_EQ(mesh.indexFormat(), IndexFormat::UInt32);
  EXPECT_TRUE(mesh.indexFormatWidened());
}

TEST(MeshTest, BadTrianglesAreRejectedWithAnErrorAndChangeNothing) {
  struct Case {
    const char* label;
    std::vector<uint32_t> indices;
    int submesh;
    const char* error;
  };
  const Case cases[] = {
      {"not whole triangles", {0, 1, 2, 0}, 0, "not a multiple of 3"},
      {"index past the vertices", {0, 1, 4}, 0, "triangle index 4 is out of range for 4 vertices"},
      {"negative sub-mesh", {0, 1, 2}, -1, "sub-mesh -1 does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Engine engine;
    Mesh mesh("quad");
    ASSERT_TRUE(mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
    ASSERT_TRUE(mesh.SetTriangles({0, 2, 1}));
    // An unchanged version together with the old triangles shows that a rejected call leaves
    // nothing half written.
    const uint64_t version = mesh.version();
    EXPECT_FALSE(mesh.SetTriangles(c.indices, c.submesh));
    EXPECT_EQ(mesh.GetTriangles(0), (std::vector<uint32_t>{0, 2, 1}));
    EXPECT_EQ(mesh.version(), version);
    EXPECT_EQ(engine.log().Count(LogLevel::Error, c.error), 1);
    EXPECT_EQ(engine.log().Count(LogLevel::Error, "Mesh 'quad'"), 1);
  }
}

// Index 2 is in use, so at least 3 vertices are needed. Accepting 2 would leave a triangle
// pointing past the end.
TEST(MeshTest, VerticesCannotShrinkBelowWhatTheTrianglesUse) {
  Engine engine;
  Mesh mesh;
  ASSERT_TRUE(mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
  ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}));
  EXPECT_FALSE(mesh.SetVertices({{0, 0, 0}, {1, 0, 0}}));
  EXPECT_EQ(mesh.vertexCount(), 3);
  EXPECT_EQ(engine.log().Count(LogLevel::Error, "use vertex 2 but only 2 vertices"), 1);
}

// Lists of 1, 2 and 4 entries are refused for 3 vertices, so both too few and too many count as
// errors.
TEST(MeshTest, PerVertexDataMustMatchTheVertexCount) {
  Engine engine;
  Mesh mesh;
  ASSERT_TRUE(mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
  EXPECT_FALSE(mesh.SetNormals({{0, 0, 1}}));
  EXPECT_FALSE(mesh.SetUVs({{0, 0}, {1, 1}}));
  EXPECT_FALSE(mesh.SetColors({Color{}, Color{}, Color{}, Color{}}));
  EXPECT_TRUE(mesh.SetUVs({{0, 0}, {1, 0}, {0, 1}}));
  EXPECT_EQ(engine.log().Count(LogLevel::Error, "given for 3 vertices"), 3);
  // A new vertex count drops data of the old length.
  ASSERT_TRUE(mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
  EXPECT_TRUE(mesh.uv().empty());
}

// In x the points run from -1 to 3 and in z from 2 to 6, which gives the centre (1, 0, 4) and the
// size (4, 0, 4).
TEST(MeshTest, BoundsAndNormalsFollowTheVertices) {
  Mesh mesh;
  ASSERT_TRUE(mesh.SetVertices({{-1, 0, 2}, {3, 0, 2}, {3, 0, 6}, {-1, 0, 6}}));
  // (b - a) x (c - a) of both triangles points up.
  ASSERT_TRUE(mesh.SetTriangles({0, 2, 1, 0, 3, 2}));
  EXPECT_EQ(mesh.bounds().center, Vector3(1, 0, 4));
  EXPECT_EQ(mesh.bounds().size(), Vector3(4, 0, 4));
  mesh.RecalculateNormals();
  ASSERT_EQ(mesh.normals().size(), 4u);
  for (const Vector3& n : mesh.normals()) EXPECT_EQ(n, Vector3(0, 1, 0));
  EXPECT_EQ(mesh.triangleCount(), 2);
}

// Filling sub-mesh 2 creates an empty sub-mesh 1 on the way. Reading past the last one gives an
// empty list, and triangles() joins the lists in sub-mesh order. Lowering the count to 1 drops the
// indices of those beyond it.
TEST(MeshTest, SubMeshesKeepTheirOwnIndices) {
  Mesh mesh;
  ASSERT_TRUE(mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
  ASSERT_TRUE(mesh.SetTriangles({0, 2, 1}, 0));
  ASSERT_TRUE(mesh.SetTriangles({1, 2, 3}, 2));
  EXPECT_EQ(mesh.subMeshCount(), 3);
  EXPECT_TRUE(mesh.GetTriangles(1).empty());
  EXPECT_TRUE(mesh.GetTriangles(7).empty());
  EXPECT_EQ(mesh.triangles(), (std::vector<uint32_t>{0, 2, 1, 1, 2, 3}));
  mesh.set_subMeshCount(1);
  EXPECT_EQ(mesh.triangles(), (std::vector<uint32_t>{0, 2, 1}));
}

}  // namespace
}  // namespace valdrek
