#pragma once
// Marching cubes over the sampled field, straight into an indexed mesh: the body of the
// polygoniser component's parallel job. A first pass over the rows of samples counts each
// row's cut grid edges and trims each row of cubes to the range the surface crosses; running
// sums of the counts number every vertex; a second pass, parallel by rows of cubes, writes
// each vertex once (position, colour) and every triangle's indices, and sums face normals;
// a last pass normalises them and adds the texture coordinates. Triangles come in cube order
// (and table order within a cube) however the workers ran, so one field always gives one
// mesh. The component owns one job for its whole life; the job keeps its storage from one
// rebuild to the next, the counts of the rows, and the impacts it has bucketed for colours.
//
// Every grid edge is interpolated from its end of the smaller grid coordinate, so all the
// cubes that share an edge give its cut point the same bits: one vertex per cut edge, except
// that the cut points snapped onto one sample are one vertex. That is the weld by exact
// position; grids whose positions are not strictly increasing along each axis, and cut
// points that are not numbers, are welded by position instead.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/jobs/jobs.h"
#include "game/planet/surface/colored_vertex.h"
#include "game/planet/surface/flag_node.h"
#include "game/planet/surface/impact.h"
#include "game/planet/surface/sample_grid.h"
#include "game/planet/surface/scalar_field.h"
#include "game/planet/surface/surface_mesh.h"

namespace valdrek {

class UpdateTriangleListJob {
 public:
  UpdateTriangleListJob();
  UpdateTriangleListJob(const ScalarField& scalarField, std::span<const Impact> impacts,
                        float thresholdValue);
  // The job reads the samples in place; a temporary field would be gone before it runs.
  UpdateTriangleListJob(ScalarField&&, std::span<const Impact>, float) = delete;
  UpdateTriangleListJob(UpdateTriangleListJob&&) noexcept;
  UpdateTriangleListJob& operator=(UpdateTriangleListJob&&) noexcept;
  // Waits for a scheduled job first.
  ~UpdateTriangleListJob();

  // The corners of a field: flag = value > threshold (strict), mesh-local positions.
  static std::vector<flagNode> BuildFlagList(const ScalarField& scalarField, float thresholdValue);
  // Cut point on the edge from (p0, f0) to (p1, f1): snaps to an end whose value lies within
  // 0.00001 of the threshold (or is infinite), else interpolates linearly.
  static Vector3 interpolateVertices(float thresholdValue, Vector3 p0, Vector3 p1, float f0,
                                     float f1);

  // Sets the job up for a new field and copies the mesh-local impact list. The job reads the
  // samples in place, so `scalarField` must stay unchanged until the job has completed.
  // Waits for a scheduled run first.
  void Prepare(const ScalarField& scalarField, std::span<const Impact> impacts,
               float thresholdValue);
  void Prepare(ScalarField&&, std::span<const Impact>, float) = delete;

  // A hint for the next Prepare, from whoever built the field: since the field the job last
  // ran on, in the same array, only the samples of these boxes (each [lo, hi], inclusive)
  // changed. The job then classifies and counts again only the rows those samples, or new
  // impacts' colours, reach; the others keep their counts and their vertices, which are
  // copied to where they are numbered now, while the triangles, normals and texture
  // coordinates are all written anew. Without a hint, or when anything else changed, every
  // row is done again.
  struct SampleBox {
    glm::ivec3 lo, hi;
  };
  void SetChangedSamples(std::vector<SampleBox> boxes);
  // Rows of cubes whose counts and vertices the last Schedule made anew.
  int RowsPolygonisedLastRun() const;

  const SampleGrid& grid() const;
  float thresholdValue() const;
  const std::vector<Impact>& impacts() const;
  int CubeCount() const;
  // Corner `index` (a sample's linear index) as the job sees it.
  flagNode GetFlag(int index) const;
  // The eight corners of cube (i, j, k) in corner order.
  std::array<flagNode, 8> GetCubeFlags(int i, int j, int k) const;
  // The colour of a vertex at a mesh-local position (see ColoredVertex).
  ColoredVertex SetVertex(Vector3 position, bool impacted) const;

  // Starts the passes on the worker threads and returns at once.
  void Schedule();
  // Waits for the scheduled passes; fine to call when nothing is scheduled.
  void Complete();
  bool IsScheduled() const;
  // Waits, then the welded mesh of the last run: triangles in cube order, indices reversed
  // (third, second, first of the table) when the threshold is positive. Valid until the
  // next Prepare. The caller may take its arrays; the next run reuses the vertices and
  // colours of the rows that stay as they were only when they are left in place.
  SurfaceMesh& Mesh();
  // Schedule, then Mesh.
  SurfaceMesh& Run();
  // Bytes the job holds besides the mesh.
  size_t Bytes() const;

  struct Data;

 private:
  bool PrepareColours();
  void MarkRows(glm::ivec3 lo, glm::ivec3 hi);

  // The job captures the data by address; keeping it on the heap lets the job object move.
  std::unique_ptr<Data> data_;
  JobHandle handle_;  // declared last: destroyed first, so the job ends before its data goes
};

}  // namespace valdrek
