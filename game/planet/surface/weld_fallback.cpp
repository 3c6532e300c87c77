/*
 * Converts a surface between shared and separate vertices. WeldByPosition expands the indexed mesh
 * into loose coloured triangles and lets MeshAssembly merge them again, while Unweld gives each
 * triangle three vertices of its own. Both treat a positive threshold as the sign that the stored
 * indices run against table order, and swap the first and third corner to recover it.
 */
#include "game/planet/surface/weld_fallback.h"

#include <vector>

#include "engine/jobs/jobs.h"
#include "game/planet/surface/colored_triangle.h"
#include "game/planet/surface/mesh_assembly.h"
#include "game/planet/surface/surface_uv.h"

namespace valdrek {

namespace {

constexpr int64_t kTrianglesPerChunk = 2048;

// The triangles of an indexed surface, corners in table order.
std::vector<ColoredTriangle> TrianglesOf(const SurfaceMesh& m, float thresholdValue) {
  const bool reverse = thresholdValue > 0;
  std::vector<ColoredTriangle> triangles(m.triangleCount);
  const auto vertex = [&](uint32_t v) {
    ColoredVertex out;
    out.Position = m.vertices[v];
    out.Color = m.colors[v];
    return out;
  };
  for (size_t t = 0; t < triangles.size(); ++t) {
    const uint32_t* i = &m.indices[3 * t];
    triangles[t] = reverse ? ColoredTriangle{vertex(i[2]), vertex(i[1]), vertex(i[0])}
                           : ColoredTriangle{vertex(i[0]), vertex(i[1]), vertex(i[2])};
  }
  return triangles;
}

}  // namespace

void WeldByPosition(SurfaceMesh& m, float thresholdValue) {
  MeshAssembly assembly;
  // TrianglesOf returns its own copy of positions and colours, so the arrays of m can be
  // overwritten below.
  assembly.CreateVertexIndexNormalListsFromTriangles(TrianglesOf(m, thresholdValue), true,
                                                     thresholdValue);
  m.vertices = assembly.vertexList;
  assembly.VertexColors(m.colors);
  NormalizedArrayFromList(assembly.normalList, m.normals);
  m.indices.assign(assembly.indexList.begin(), assembly.indexList.end());
}

// `out` must be a different mesh from `m`, whose arrays are still read while those of `out` are
// resized and filled.
void Unweld(const SurfaceMesh& m, float thresholdValue, SurfaceMesh& out) {
  const bool reverse = thresholdValue > 0;
  const size_t count = m.triangleCount;
  out.vertices.resize(3 * count);
  out.colors.resize(3 * count);
  out.normals.resize(3 * count);
  out.indices.resize(3 * count);
  // The arrays have their final size before the loop, and triangle t writes only elements 3t to 3t
  // + 2, so chunks never touch the same element.
  ParallelFor(static_cast<int64_t>(count), kTrianglesPerChunk, [&](int64_t begin, int64_t end) {
    for (int64_t ti = begin; ti < end; ++ti) {
      const size_t t = static_cast<size_t>(ti);
      const uint32_t* i = &m.indices[3 * t];
      const uint32_t corner[3] = {reverse ? i[2] : i[0], i[1], reverse ? i[0] : i[2]};
      const Vector3 p0 = m.vertices[corner[0]], p1 = m.vertices[corner[1]],
                    p2 = m.vertices[corner[2]];
      // The unit face normal, normalised once more as every vertex normal is.
      const Vector3 n = math::Normalized(math::Normalized(glm::cross(p2 - p0, p1 - p0)));
      for (size_t k = 0; k < 3; ++k) {
        out.vertices[3 * t + k] = m.vertices[corner[k]];
        out.colors[3 * t + k] = m.colors[corner[k]];
        out.normals[3 * t + k] = n;
      }
      const uint32_t i0 = static_cast<uint32_t>(3 * t);
      // The swap is undone here, so the winding of `m` survives. With reverse and indices 7, 8, 9,
      // the vertices are stored as 9, 8, 7 and the indices 3t + 2, 3t + 1, 3t lead back to 7, 8,
      // 9.
      out.indices[3 * t] = reverse ? i0 + 2 : i0;
      out.indices[3 * t + 1] = i0 + 1;
      out.indices[3 * t + 2] = reverse ? i0 : i0 + 2;
    }
  });
  out.triangleCount = count;
  out.uses32BitIndices = out.vertices.size() > kMax16BitVertices;
  out.triangleGrid = m.triangleGrid;
  // The texture coordinates are computed from the new vertices, so this comes after the loop has
  // filled them.
  CalculateUVsZZZ(out.vertices, out.uv);
}

}  // namespace valdrek
