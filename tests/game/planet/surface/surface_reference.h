#pragma once
// Plain-loop reference of the surface kernels, written straight from the algorithm text:
// one thread, every impact visited at every sample and every triangle vertex, triangles in
// cube order, every grid edge interpolated from its end of the smaller grid coordinate. The
// fast kernels must match it bit for bit.
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/planet/surface/colored_triangle.h"
#include "game/planet/surface/flag_node.h"
#include "game/planet/surface/impact.h"
#include "game/planet/surface/scalar_field.h"
#include "game/planet/surface/scalar_field_point.h"
#include "game/planet/surface/surface_mesh.h"

namespace valdrek::reference {

std::vector<ScalarFieldPoint> BuildScalarField(int nX, int nY, int nZ, float gridSize,
                                               Vector3 sphereCenter, float sphereRadius,
                                               std::span<const Impact> impacts);

struct Assembly {
  std::vector<Vector3> vertexList;
  std::vector<ColoredVertex> coloredVertexList;
  std::vector<Vector3> normalList;
  std::vector<int> indexList;
};
Assembly Assemble(std::span<const ColoredTriangle> triangles, bool vertexWelding,
                  float thresholdValue);

std::vector<ColoredTriangle> Polygonise(std::span<const ScalarFieldPoint> field, int nX, int nY,
                                        int nZ, float thresholdValue,
                                        std::span<const Impact> impacts);
std::vector<ColoredTriangle> Polygonise(const ScalarField& field, float thresholdValue,
                                        std::span<const Impact> impacts);

// The samples of a field, positions written out.
std::vector<ScalarFieldPoint> Points(const ScalarField& field);

// The triangles of an indexed surface, corners in triangle-table order (the indices of a
// positive threshold reversed back), each corner its vertex's position and colour; a corner
// counts as carved when its colour's green is 0.
std::vector<ColoredTriangle> TrianglesOf(const SurfaceMesh& mesh, float thresholdValue);

// Whether a welded surface is the plain assembly's up to the numbering of its vertices: the
// same triangles in the same order, every corner with the same position and colour bit for
// bit, two corners on one vertex exactly when the plain assembly has them on one, and normals
// and texture coordinates within `tolerance` (their sums run in another order). Empty when
// so; otherwise what differs first.
std::string SameUpToNumbering(const SurfaceMesh& mesh, const Assembly& plain,
                              std::span<const Vector3> plainNormals,
                              std::span<const Vector2> plainUv, float tolerance = 1e-5f);

Vector3 Normalize(Vector3 v);
std::vector<Vector2> CalculateUVs(std::span<const Vector3> vertices);

// Bitwise equality, so that NaNs and signed zeros count as well.
inline bool SameBits(float a, float b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
inline bool SameBits(Vector2 a, Vector2 b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y);
}
inline bool SameBits(Vector3 a, Vector3 b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}
inline bool SameBits(const Color& a, const Color& b) {
  return SameBits(a.r, b.r) && SameBits(a.g, b.g) && SameBits(a.b, b.b) && SameBits(a.a, b.a);
}
inline bool SameBits(const ColoredVertex& a, const ColoredVertex& b) {
  return SameBits(a.Position, b.Position) && SameBits(a.Color, b.Color) && a.Impacted == b.Impacted;
}
inline bool SameBits(const ColoredTriangle& a, const ColoredTriangle& b) {
  return SameBits(a.vertex0, b.vertex0) && SameBits(a.vertex1, b.vertex1) &&
         SameBits(a.vertex2, b.vertex2);
}
inline bool SameBits(const ScalarFieldPoint& a, const ScalarFieldPoint& b) {
  return SameBits(a.position, b.position) && SameBits(a.potential, b.potential) &&
         a.impacted == b.impacted;
}

inline bool SameBits(const flagNode& a, const flagNode& b) {
  return a.flag == b.flag && SameBits(a.position, b.position) &&
         SameBits(a.fieldValue, b.fieldValue) && a.impacted == b.impacted;
}

// Index of the first element that differs, or -1 when both lists match bit for bit.
template <typename A, typename B>
long FirstDifference(const A& a, const B& b) {
  if (a.size() != b.size()) return static_cast<long>(std::min(a.size(), b.size()));
  for (size_t i = 0; i < a.size(); ++i) {
    if (!SameBits(a[i], b[i])) return static_cast<long>(i);
  }
  return -1;
}

}  // namespace valdrek::reference
