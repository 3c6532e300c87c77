#pragma once
// The rebuild of the planet surface: a field sampling, then the polygoniser's job, which
// writes the indexed mesh with normals, texture coordinates and colours. The generator
// (`Setup`) owns one builder and runs its two halves late in a frame, on its field and
// polygoniser components; `Rebuild` runs the same halves on kernels of the builder's own,
// for tools, tests and benchmarks. The builder keeps its storage, so a rebuild of a similar
// surface allocates little.
#include <span>

#include "game/planet/surface/impact.h"
#include "game/planet/surface/scalar_field.h"
#include "game/planet/surface/surface_mesh.h"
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

class SurfaceBuilder {
 public:
  // First half (the generator's UpdateMesh): samples the field of `potential` anew and starts
  // the polygoniser's job on it, which is left running.
  void UpdateMesh(Potential& potential, MarchingCubes& cubes, int nX, int nY, int nZ,
                  float gridSize, float thresholdValue);
  // Second half (the arrays of the generator's GenerateMesh): waits for the job and returns
  // its mesh, or without welding the builder's copy of it with three vertices per triangle.
  // Valid until the next rebuild; the caller may take the arrays.
  SurfaceMesh& GenerateMesh(UpdateTriangleListJob& job, bool vertexWelding, float thresholdValue);

  // Both halves on the builder's own kernels. `impacts` are mesh-local, in the order made.
  SurfaceMesh& Rebuild(const SurfaceSettings& settings, std::span<const Impact> impacts);

  // The field of the last Rebuild.
  const ScalarField& scalarField() const { return field_; }
  // Bytes the builder holds of its own.
  size_t Bytes() const { return unwelded_.Bytes(); }

 private:
  SurfaceMesh unwelded_;
  // Rebuild's own kernels.
  UpdatePotentialJob fieldJob_;
  ScalarField field_;
  UpdateTriangleListJob triangleJob_;
};

// A rebuild with a fresh builder.
SurfaceMesh BuildSurfaceMesh(const SurfaceSettings& settings, std::span<const Impact> impacts);

}  // namespace valdrek
