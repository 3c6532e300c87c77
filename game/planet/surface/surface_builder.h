#pragma once
// One whole rebuild of the planet surface in a single call: field, marching cubes, assembly,
// normals, texture coordinates and colours. The generator component runs the same steps
// split across its frame; this form serves tools, tests and benchmarks. The builder keeps its
// storage, so a rebuild of a similar surface allocates nothing.
#include <span>
#include <vector>

#include "game/planet/surface/impact.h"
#include "game/planet/surface/mesh_assembly.h"
#include "game/planet/surface/scalar_field_job.h"
#include "game/planet/surface/triangle_job.h"

namespace valdrek {

// The grid and surface settings of a generator, with its defaults.
struct SurfaceSettings {
  int nX = 10, nY = 10, nZ = 10;
  float gridSize = 1;
  Vector3 sphereCenter{0, 0, 0};
  float sphereRadius = 15;
  float thresholdValue = 0.5f;
  bool vertexWelding = true;
};

// The mesh data of one rebuild.
struct SurfaceMesh {
  std::vector<Vector3> vertices;
  std::vector<int> indices;
  std::vector<Vector3> normals;  // unit (or zero) vertex normals
  std::vector<Vector2> uv;       // channel 0; empty when there is no vertex
  std::vector<Color> colors;
  size_t triangleCount = 0;
  bool uses32BitIndices = false;  // more than 65,535 vertices
};

class SurfaceBuilder {
 public:
  // `impacts` are mesh-local, in the order they were made. The result stays valid until the
  // next rebuild.
  const SurfaceMesh& Rebuild(const SurfaceSettings& settings, std::span<const Impact> impacts);

  const std::vector<ScalarFieldPoint>& scalarField() const { return field_; }
  const MeshAssembly& assembly() const { return assembly_; }

 private:
  ScalarFieldJob fieldJob_;
  std::vector<ScalarFieldPoint> field_;
  TriangleJob triangleJob_;
  MeshAssembly assembly_;
  SurfaceMesh mesh_;
};

// A rebuild with a fresh builder.
SurfaceMesh BuildSurfaceMesh(const SurfaceSettings& settings, std::span<const Impact> impacts);

}  // namespace valdrek
