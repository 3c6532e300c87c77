/*
 * Turns a carved scalar field into the arrays of a surface mesh. UpdateMesh starts the polygoniser
 * on a new field and GenerateMesh waits for it, so they run in that order. Assemble fills the
 * shared vertex, index and normal lists, and FinishMesh turns these into the one mesh object that
 * callers get by reference.
 */
#include "game/planet/surface/surface_builder.h"

#include "game/planet/surface/marching_cubes.h"
#include "game/planet/surface/potential.h"
#include "game/planet/surface/surface_uv.h"

namespace valdrek {

void SurfaceBuilder::UpdateMesh(Potential& potential, MarchingCubes& cubes, int nX, int nY, int nZ,
                                float gridSize, float thresholdValue) {
  potential.BuildScalarField(nX, nY, nZ, gridSize);
  assembly_.Clear();
  // What the field build changed, so that the polygoniser keeps the triangles of the rest.
  bool whole = true;
  const std::vector<UpdatePotentialJob::SampleBox> boxes = potential.TakeFieldChanges(whole);
  // Without a hint the triangle job redoes every chunk. A hint with no boxes differs: it says that
  // no sample changed. It must be set before the job is prepared, because Prepare uses it once and
  // clears it.
  if (!whole) {
    std::vector<UpdateTriangleListJob::SampleBox> changed;
    for (const UpdatePotentialJob::SampleBox& box : boxes) changed.push_back({box.lo, box.hi});
    cubes.triangleListModificationJob.SetChangedSamples(std::move(changed));
  }
  cubes.GetVerticesFromField(potential.scalarField, thresholdValue);
}

const SurfaceMesh& SurfaceBuilder::GenerateMesh(UpdateTriangleListJob& job, bool vertexWelding,
                                                float thresholdValue) {
  Assemble(job, vertexWelding, thresholdValue);
  return FinishMesh();
}

void SurfaceBuilder::Assemble(UpdateTriangleListJob& job, bool vertexWelding,
                              float thresholdValue) {
  static_assert(UpdateTriangleListJob::kNoKey == kNoVertexKey);
  const std::vector<ColoredTriangle>& triangles = job.Triangles();
  assembly_.CreateVertexIndexNormalListsFromTriangles(triangles, vertexWelding, thresholdValue,
                                                      job.cornerKeyLayout());
  mesh_.triangleCount = triangles.size();
  mesh_.triangleGrid = job.triangleGrid();
}

const SurfaceMesh& SurfaceBuilder::FinishMesh() {
  mesh_.uses32BitIndices = assembly_.uses32BitIndices;
  mesh_.vertices.assign(assembly_.vertexList.begin(), assembly_.vertexList.end());
  mesh_.indices.assign(assembly_.indexList.begin(), assembly_.indexList.end());
  NormalizedArrayFromList(assembly_.normalList, mesh_.normals);
  assembly_.VertexColors(mesh_.colors);
  CalculateUVsZZZ(assembly_.vertexList, mesh_.uv);
  return mesh_;
}

const SurfaceMesh& SurfaceBuilder::Rebuild(const SurfaceSettings& s,
                                           std::span<const Impact> impacts) {
  fieldJob_.Prepare(s.nX, s.nY, s.nZ, s.gridSize, s.sphereCenter, s.sphereRadius, impacts);
  fieldJob_.Run(field_);
  // Prepare reads the sample positions, so the field is sampled first. The job keeps only a span
  // on field_, which must not be resized while it runs. With no hint given, every chunk is
  // polygonised.
  triangleJob_.Prepare(field_, s.nX, s.nY, s.nZ, impacts, s.thresholdValue);
  triangleJob_.Schedule();
  return GenerateMesh(triangleJob_, s.vertexWelding, s.thresholdValue);
}

SurfaceMesh BuildSurfaceMesh(const SurfaceSettings& settings, std::span<const Impact> impacts) {
  SurfaceBuilder builder;
  // The mesh is copied out of the local builder before the builder is destroyed.
  return builder.Rebuild(settings, impacts);
}

}  // namespace valdrek
