#pragma once
// The rebuild of the planet surface: a field sampling, the marching-cubes job, then the
// assembly of vertices, indices and normals with texture coordinates and colours. The
// generator (`Setup`) owns one builder and runs its two halves late in a frame, on its field
// and polygoniser components; `Rebuild` runs the same halves on kernels of the builder's own,
// for tools, tests and benchmarks. The builder keeps its storage, so a rebuild of a similar
// surface allocates little.
#include <memory>
#include <span>
#include <vector>

#include "game/planet/surface/impact.h"
#include "game/planet/surface/mesh_assembly.h"
#include "game/planet/surface/update_potential_job.h"
#include "game/planet/surface/update_triangle_list_job.h"

namespace valdrek {

class MarchingCubes;
class Potential;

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
  // The triangles of each grid cube, for the collider's ray casts (null when the grid does
  // not allow one).
  std::shared_ptr<const TriangleGrid> triangleGrid;
};

class SurfaceBuilder {
 public:
  // First half (the generator's UpdateMesh): samples the field of `potential` anew and starts
  // the polygoniser's job on it, which is left running.
  void UpdateMesh(Potential& potential, MarchingCubes& cubes, int nX, int nY, int nZ,
                  float gridSize, float thresholdValue);
  // Second half (the arrays of the generator's GenerateMesh): waits for the job and builds
  // the mesh data from its triangles. Valid until the next rebuild.
  const SurfaceMesh& GenerateMesh(UpdateTriangleListJob& job, bool vertexWelding,
                                  float thresholdValue);
  // GenerateMesh in its two stages: the welded (or plain) vertex, index and normal lists of
  // the triangles, then the rest of the mesh data from those lists.
  void Assemble(UpdateTriangleListJob& job, bool vertexWelding, float thresholdValue);
  const SurfaceMesh& FinishMesh();

  // Both halves on the builder's own kernels. `impacts` are mesh-local, in the order made.
  const SurfaceMesh& Rebuild(const SurfaceSettings& settings, std::span<const Impact> impacts);

  const SurfaceMesh& mesh() const { return mesh_; }
  const MeshAssembly& assembly() const { return assembly_; }
  // The field of the last Rebuild.
  const std::vector<ScalarFieldPoint>& scalarField() const { return field_; }

 private:
  MeshAssembly assembly_;
  SurfaceMesh mesh_;
  // Rebuild's own kernels.
  UpdatePotentialJob fieldJob_;
  std::vector<ScalarFieldPoint> field_;
  UpdateTriangleListJob triangleJob_;
};

// A rebuild with a fresh builder.
SurfaceMesh BuildSurfaceMesh(const SurfaceSettings& settings, std::span<const Impact> impacts);

}  // namespace valdrek
