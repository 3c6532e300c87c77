#pragma once
// Marching cubes over the sampled field: the body of the polygoniser component's parallel job.
// Every cube of the grid is one index; the triangles come out in cube order (and table order
// within a cube) however the workers ran, so one field always gives one mesh. The component
// owns one job for its whole life; the job keeps its storage from one rebuild to the next.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/jobs/jobs.h"
#include "game/planet/surface/colored_triangle.h"
#include "game/planet/surface/flag_node.h"
#include "game/planet/surface/impact.h"
#include "game/planet/surface/sample_grid.h"
#include "game/planet/surface/scalar_field_point.h"

namespace valdrek {

class UpdateTriangleListJob {
 public:
  UpdateTriangleListJob();
  UpdateTriangleListJob(std::span<const ScalarFieldPoint> scalarField, int nX, int nY, int nZ,
                        std::span<const Impact> impacts, float thresholdValue);
  // The job reads the samples in place; a temporary array would be gone before it runs.
  UpdateTriangleListJob(std::vector<ScalarFieldPoint>&&, int, int, int, std::span<const Impact>,
                        float) = delete;
  UpdateTriangleListJob(UpdateTriangleListJob&&) noexcept;
  UpdateTriangleListJob& operator=(UpdateTriangleListJob&&) noexcept;
  // Waits for a scheduled job first.
  ~UpdateTriangleListJob();

  // The corners of a field: flag = value > threshold (strict), mesh-local positions.
  static void BuildFlagList(std::span<const ScalarFieldPoint> scalarField, int nX, int nY, int nZ,
                            float thresholdValue, std::vector<flagNode>& flagList);
  static std::vector<flagNode> BuildFlagList(std::span<const ScalarFieldPoint> scalarField, int nX,
                                             int nY, int nZ, float thresholdValue);
  // Cut point on the edge from (p0, f0) to (p1, f1): snaps to an end whose value lies within
  // 0.00001 of the threshold (or is infinite), else interpolates linearly.
  static Vector3 interpolateVertices(float thresholdValue, Vector3 p0, Vector3 p1, float f0,
                                     float f1);

  // Sets the job up for a new field and copies the mesh-local impact list. The job reads the
  // samples in place (its corners are views of them), so `scalarField` must stay unchanged
  // until the job has completed. Waits for a scheduled run first.
  void Prepare(std::span<const ScalarFieldPoint> scalarField, int nX, int nY, int nZ,
               std::span<const Impact> impacts, float thresholdValue);
  void Prepare(std::vector<ScalarFieldPoint>&&, int, int, int, std::span<const Impact>,
               float) = delete;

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
  // Appends the triangles of one cube to `out`, in table order.
  void Execute(int cube, std::vector<ColoredTriangle>& out) const;

  // Starts every cube on the worker threads and returns at once.
  void Schedule();
  // Waits for the scheduled cubes; fine to call when nothing is scheduled.
  void Complete();
  bool IsScheduled() const;
  // Waits, then every triangle of the last run in cube order. Valid until the next Prepare.
  const std::vector<ColoredTriangle>& Triangles();
  // Schedule, then Triangles.
  const std::vector<ColoredTriangle>& Run();

 private:
  struct Data;
  static flagNode Corner(const Data& d, int index);
  static ColoredVertex VertexAt(const Data& d, Vector3 position, bool impacted);
  // The same with the colour grid's candidates already looked up (positions in its list).
  static ColoredVertex VertexAt(const Data& d, Vector3 position, bool impacted,
                                std::pair<int32_t, int32_t> candidates);
  static void PolygoniseCube(const Data& d, int cube, std::vector<ColoredTriangle>& out);
  // Vertices of the z-lines that one row of cubes hands to the next, by k.
  struct RowEdges {
    int row = -2;
    std::vector<ColoredVertex> edge8, edge9, next8, next9;
  };
  static void PolygoniseRow(const Data& d, int row, RowEdges& edges,
                            std::vector<ColoredTriangle>& out);
  // Computes the cut edges not in `knownEdges` into `vertices`, then appends the triangles.
  static void EmitCube(const Data& d, int cubeIndex, const int corner[8], int knownEdges,
                       ColoredVertex vertices[12], std::vector<ColoredTriangle>& out);

  // The job captures the data by address; keeping it on the heap lets the job object move.
  std::unique_ptr<Data> data_;
  JobHandle handle_;  // declared last: destroyed first, so the job ends before its data goes
};

}  // namespace valdrek
