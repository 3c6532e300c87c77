#pragma once
// The mesh data of one surface rebuild: one entry per vertex in each vertex array, three
// indices per triangle.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/triangle_grid.h"

namespace valdrek {

// More vertices than this need 32-bit mesh indices.
inline constexpr size_t kMax16BitVertices = 65535;

struct SurfaceMesh {
  std::vector<Vector3> vertices;  // mesh-local positions
  std::vector<uint32_t> indices;
  std::vector<Vector3> normals;  // unit (or zero) vertex normals
  std::vector<Vector2> uv;       // channel 0; empty when there is no vertex
  std::vector<Color> colors;
  size_t triangleCount = 0;
  bool uses32BitIndices = false;  // more than 65,535 vertices
  // The triangles of each grid cube, for the collider's ray casts (null when the grid does
  // not allow one).
  std::shared_ptr<const TriangleGrid> triangleGrid;

  // Bytes held by the arrays.
  size_t Bytes() const {
    return vertices.capacity() * sizeof(Vector3) + indices.capacity() * sizeof(uint32_t) +
           normals.capacity() * sizeof(Vector3) + uv.capacity() * sizeof(Vector2) +
           colors.capacity() * sizeof(Color);
  }
};

}  // namespace valdrek
