/*
 * Checks the marching cubes lookup tables against what the cube's own geometry demands. Small
 * readers split the flat triangle table into rows of 16 entries and turn an edge number into the
 * midpoint between its two corners. The tests then go through the 256 corner combinations, or a
 * few rows written out by hand, and compare masks, padding, facing and the fit between cubes. They
 * share no state beyond the constant tables.
 */
#include "game/planet/surface/marching_cubes_tables.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/math.h"

namespace valdrek {
namespace {

// Looks only at the first entry of each triple, so a row of 0, 8, 3, -1 counts as one triangle.
// Five is the most that 16 entries can hold with a terminator left over.
int TriangleCount(int row) {
  int n = 0;
  while (n < 5 && triTableOneDim[static_cast<size_t>(16 * row + 3 * n)] != -1) ++n;
  return n;
}

int Entry(int row, int i) {
  return triTableOneDim[static_cast<size_t>(16 * row + i)];
}

Vector3 Corner(int n) {
  return Vector3(kCornerOffsets[n][0], kCornerOffsets[n][1], kCornerOffsets[n][2]);
}

Vector3 EdgeMidpoint(int e) {
  return (Corner(kEdgeCorners[e][0]) + Corner(kEdgeCorners[e][1])) * 0.5f;
}

// Gradient of the trilinear blend that is 1 at the set corners and 0 at the others: it points
// into the solid.
Vector3 InsideDirection(int cubeIndex, Vector3 p) {
  Vector3 g(0, 0, 0);
  for (int n = 0; n < 8; ++n) {
    if (!(cubeIndex & (1 << n))) continue;
    const Vector3 c = Corner(n);
    const float wx = c.x > 0 ? p.x : 1 - p.x, wy = c.y > 0 ? p.y : 1 - p.y,
                wz = c.z > 0 ? p.z : 1 - p.z;
    // Each component is the weight product with that axis's own factor replaced by its slope, +1
    // or -1. A single set corner at offset (0, 0, 0) seen from the cube's centre gives (-0.25,
    // -0.25, -0.25), which points at that corner.
    g += Vector3((c.x > 0 ? 1 : -1) * wy * wz, wx * (c.y > 0 ? 1 : -1) * wz,
                 wx * wy * (c.z > 0 ? 1 : -1));
  }
  return g;
}

TEST(MarchingCubesTablesTest, EdgeTableMarksTheEdgesBetweenSetAndClearCorners) {
  for (int c = 0; c < 256; ++c) {
    int mask = 0;
    for (int e = 0; e < 12; ++e) {
      const bool a = c & (1 << kEdgeCorners[e][0]);
      const bool b = c & (1 << kEdgeCorners[e][1]);
      if (a != b) mask |= 1 << e;
    }
    EXPECT_EQ(edgeTable[static_cast<size_t>(c)], mask) << "case " << c;
  }
  EXPECT_EQ(edgeTable[1], 0x109);
  EXPECT_EQ(edgeTable[2], 0x203);
  // Cases 1 and 2 both cut edge 0. With both corners set it is no longer cut, so the mask is 0x109
  // ^ 0x203 = 0x30a.
  EXPECT_EQ(edgeTable[3], 0x30a);
}

TEST(MarchingCubesTablesTest, TriangleTableHas820TrianglesPaddedWithMinusOne) {
  int total = 0;
  for (int c = 0; c < 256; ++c) {
    const int n = TriangleCount(c);
    total += n;
    for (int i = 0; i < 3 * n; ++i) {
      EXPECT_GE(Entry(c, i), 0);
      EXPECT_LE(Entry(c, i), 11);
    }
    // The count stops at the first -1, so this also catches entries stranded behind an early
    // terminator.
    for (int i = 3 * n; i < 16; ++i) EXPECT_EQ(Entry(c, i), -1) << "case " << c;
  }
  EXPECT_EQ(total, 820);
}

TEST(MarchingCubesTablesTest, KnownRowsMatch) {
  const std::pair<int, std::vector<int>> rows[] = {
      {0, {}},          {1, {0, 8, 3}}, {3, {1, 8, 3, 9, 8, 1}}, {7, {2, 8, 3, 2, 10, 8, 10, 9, 8}},
      {254, {0, 3, 8}}, {255, {}},
  };
  for (const auto& [row, entries] : rows) {
    ASSERT_EQ(TriangleCount(row) * 3, static_cast<int>(entries.size())) << "row " << row;
    for (size_t i = 0; i < entries.size(); ++i)
      EXPECT_EQ(Entry(row, static_cast<int>(i)), entries[i]);
  }
}

TEST(MarchingCubesTablesTest, EveryRowUsesExactlyItsCutEdges) {
  for (int c = 0; c < 256; ++c) {
    int used = 0;
    // An edge used by several triangles sets its bit once. Equality then fails both for a cut edge
    // left unused and for a used edge that is not cut.
    for (int i = 0; i < 3 * TriangleCount(c); ++i) used |= 1 << Entry(c, i);
    EXPECT_EQ(used, edgeTable[static_cast<size_t>(c)]) << "case " << c;
  }
}

TEST(MarchingCubesTablesTest, EveryTriangleFacesIntoTheSolid) {
  // With the cut points at the edge midpoints, (v1 - v0) x (v2 - v0) points toward the corners
  // whose bit is set.
  for (int c = 0; c < 256; ++c) {
    for (int t = 0; t < TriangleCount(c); ++t) {
      const Vector3 v0 = EdgeMidpoint(Entry(c, 3 * t));
      const Vector3 v1 = EdgeMidpoint(Entry(c, 3 * t + 1));
      const Vector3 v2 = EdgeMidpoint(Entry(c, 3 * t + 2));
      const Vector3 n = glm::cross(v1 - v0, v2 - v0);
      // The strict comparison also rejects a triangle of zero area, whose cross product is zero.
      EXPECT_GT(glm::dot(n, InsideDirection(c, (v0 + v1 + v2) / 3.0f)), 0)
          << "case " << c << " triangle " << t;
    }
  }
}

TEST(MarchingCubesTablesTest, EachCaseIsClosedInsideTheCubeAndAgreesOnEveryFace) {
  const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                           {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 2, 6, 5}};
  // Finds the cube face that holds both edges. A corner shared by the edges is counted twice, so
  // four matches mean that all the endpoints lie on the face; -1 means the segment runs through
  // the cube's interior.
  const auto faceOf = [&](int e1, int e2) {
    for (int f = 0; f < 6; ++f) {
      int found = 0;
      for (const int corner :
           {kEdgeCorners[e1][0], kEdgeCorners[e1][1], kEdgeCorners[e2][0], kEdgeCorners[e2][1]}) {
        for (const int q : faces[f]) found += q == corner;
      }
      if (found == 4) return f;
    }
    return -1;
  };
  // Segments on a face depend only on that face's four corners, so neighbouring cubes meet.
  std::map<std::pair<int, int>, std::set<std::pair<int, int>>> faceSegments;
  for (int c = 0; c < 256; ++c) {
    std::map<std::pair<int, int>, int> directed;
    for (int t = 0; t < TriangleCount(c); ++t) {
      for (int i = 0; i < 3; ++i) {
        ++directed[{Entry(c, 3 * t + i), Entry(c, 3 * t + (i + 1) % 3)}];
      }
    }
    std::map<int, std::set<std::pair<int, int>>> onFace;
    for (const auto& [seg, count] : directed) {
      EXPECT_EQ(count, 1) << "case " << c;
      const bool twin = directed.count({seg.second, seg.first}) > 0;
      const int f = faceOf(seg.first, seg.second);
      // A side shared by two triangles of the case runs once each way. One without its reverse is
      // on the rim of the patch and has to lie on a cube face, or the surface would have a hole
      // inside the cube.
      if (!twin) {
        EXPECT_GE(f, 0) << "case " << c << " open segment " << seg.first << "-" << seg.second;
        if (f >= 0) onFace[f].insert(std::minmax(seg.first, seg.second));
      }
    }
    for (int f = 0; f < 6; ++f) {
      int bits = 0;
      for (int q = 0; q < 4; ++q) bits |= ((c >> faces[f][q]) & 1) << q;
      const auto key = std::make_pair(f, bits);
      const auto found = faceSegments.find(key);
      if (found == faceSegments.end()) {
        // The first case with this corner pattern sets the segments that later ones must repeat.
        // onFace[f] yields an empty set for a face without segments, so a missing segment is
        // compared too.
        faceSegments[key] = onFace[f];
      } else {
        EXPECT_EQ(found->second, onFace[f]) << "case " << c << " face " << f;
      }
    }
  }
}

}  // namespace
}  // namespace valdrek
