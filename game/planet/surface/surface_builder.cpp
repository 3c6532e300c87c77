/*
 * Runs a surface rebuild in two halves: sample the field and start the polygoniser, then collect
 * its mesh. UpdateMesh and GenerateMesh work on the generator's components, while Rebuild drives
 * the builder's own jobs in the same order.
 */
#include "game/planet/surface/surface_builder.h"

#include <utility>
#include <vector>

#include "game/planet/surface/marching_cubes.h"
#include "game/planet/surface/potential.h"
#include "game/planet/surface/weld_fallback.h"

namespace valdrek {

void SurfaceBuilder::UpdateMesh(Potential& potential, MarchingCubes& cubes, int nX, int nY, int nZ,
                                float gridSize, float thresholdValue) {
  potential.BuildScalarField(nX, nY, nZ, gridSize);
  // What the field build changed, so that the polygoniser keeps what it knew of the rest.
  bool whole = true;
  // Taken after every build, because taking also empties the field job's record of changes.
  const std::vector<UpdatePotentialJob::SampleBox> boxes = potential.TakeFieldChanges(whole);
  if (!whole) {
    std::vector<UpdateTriangleListJob::SampleBox> changed;
    // The two jobs have separate box types, so the corners are copied across. An empty list is
    // still handed over.
    for (const UpdatePotentialJob::SampleBox& box : boxes) changed.push_back({box.lo, box.hi});
    cubes.triangleListModificationJob.SetChangedSamples(std::move(changed));
  }
  cubes.GetVerticesFromField(potential.scalarField, thresholdValue);
}

SurfaceMesh& SurfaceBuilder::GenerateMesh(UpdateTriangleListJob& job, bool vertexWelding,
                                          float thresholdValue) {
  SurfaceMesh& welded = job.Mesh();
  if (vertexWelding) return welded;
  Unweld(welded, thresholdValue, unwelded_);
  return unwelded_;
}

SurfaceMesh& SurfaceBuilder::Rebuild(const SurfaceSettings& s, std::span<const Impact> impacts) {
  fieldJob_.Prepare(s.nX, s.nY, s.nZ, s.gridSize, s.sphereCenter, s.sphereRadius, impacts);
  fieldJob_.Run(field_);
  triangleJob_.Prepare(field_, impacts, s.thresholdValue);
  triangleJob_.Schedule();
  return GenerateMesh(triangleJob_, s.vertexWelding, s.thresholdValue);
}

SurfaceMesh BuildSurfaceMesh(const SurfaceSettings& settings, std::span<const Impact> impacts) {
  SurfaceBuilder builder;
  // The mesh belongs to the local builder, so its arrays are moved out before the builder is
  // destroyed.
  return std::move(builder.Rebuild(settings, impacts));
}

}  // namespace valdrek
