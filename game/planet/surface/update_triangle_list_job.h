#pragma once
// Marching cubes over the sampled field: the body of the polygoniser component's parallel job.
// Every cube of the grid is one index; the triangles come out in cube order (and table order
// within a cube) however the workers ran, so one field always gives one mesh. The component
// owns one job for its whole life; the job keeps its storage from one rebuild to the next,
// and the impacts it has bucketed for the colours.
//
// Every grid edge is interpolated from its end of the smaller grid coordinate to the other,
// whichever cube computes it, so all the cubes that share an edge give its cut point the same
// bits. Along with the triangles the job gives each corner the key of its grid edge (or of
// the sample it snapped to), so that equal positions can be welded without looking them up,
// and a ray-cast grid listing each cube's run of triangles.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/jobs/jobs.h"
#include "engine/physics/triangle_grid.h"
#include "game/planet/surface/colored_triangle.h"
#include "game/planet/surface/flag_node.h"
#include "game/planet/surface/impact.h"
#include "game/planet/surface/mesh_assembly.h"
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

  // A hint for the next Prepare, from whoever built the field: since the field the job last
  // ran on, in the same array, only the samples of these boxes (each [lo, hi], inclusive)
  // changed. The job then polygonises again only the rows of cubes those samples, or new
  // impacts' colours, reach, and keeps the triangles of the others. Without a hint, or when
  // anything else changed, every cube is polygonised.
  struct SampleBox {
    glm::ivec3 lo, hi;
  };
  void SetChangedSamples(std::vector<SampleBox> boxes);
  // Cube rows polygonised by the last Schedule.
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
  // Appends the triangles of one cube to `out`, in table order.
  void Execute(int cube, std::vector<ColoredTriangle>& out) const;

  // Starts every cube on the worker threads and returns at once.
  void Schedule();
  // Waits for the scheduled cubes; fine to call when nothing is scheduled.
  void Complete();
  bool IsScheduled() const;
  // Waits, then every triangle of the last run in cube order. Valid until the next Prepare.
  const std::vector<ColoredTriangle>& Triangles();
  // After Triangles: three keys per triangle, one per corner in vertex order (see CornerKeys).
  // Two corners have one key exactly when they have one position (a NaN position has kNoKey,
  // which never matches). Empty when the field does not lie on a grid whose positions are
  // strictly increasing or decreasing along each axis; keys are then not known.
  static constexpr uint32_t kNoKey = 0xFFFFFFFFu;
  const std::vector<uint32_t>& cornerKeys();
  // The keys with what names their points (see CornerKeys); no keys when they are not known.
  CornerKeys cornerKeyLayout();
  // After Triangles: the triangles of each cube as a ray-cast grid in mesh-local space, or
  // null when the field's samples are not evenly spaced with one positive spacing.
  std::shared_ptr<const TriangleGrid> triangleGrid();
  // Schedule, then Triangles.
  const std::vector<ColoredTriangle>& Run();

 private:
  struct Data;
  static flagNode Corner(const Data& d, int index);
  // The colour of a vertex, with the impacts that may reach it.
  static ColoredVertex VertexAt(const Data& d, Vector3 position, bool impacted,
                                std::span<const int32_t> candidates);
  static std::span<const int32_t> ColourCandidates(const Data& d, int x, int y, int z);
  static void PolygoniseCube(const Data& d, int cube, std::vector<ColoredTriangle>& out);
  // Vertices of the z-lines that one row of cubes hands to the next, by k.
  struct RowEdges {
    int row = -2;
    std::vector<ColoredVertex> edge8, edge9, next8, next9;
    std::vector<uint32_t> key8, key9, nextKey8, nextKey9;
  };
  struct Chunk;
  static void PolygoniseRow(const Data& d, int row, RowEdges& edges, Chunk& out);
  // Computes the cut edges not in `knownEdges` into `vertices` and `keys`, then appends the
  // triangles; returns how many.
  static int EmitCube(const Data& d, int cubeIndex, glm::ivec3 cube, const int corner[8],
                      int knownEdges, ColoredVertex vertices[12], uint32_t keys[12],
                      std::vector<ColoredTriangle>& out, std::vector<uint32_t>* outKeys);
  // Returns whether the colours' buckets only grew (impacts appended), and marks the rows
  // the new impacts' colours may reach.
  bool PrepareColours();
  void MarkRows(glm::ivec3 lo, glm::ivec3 hi);
  void Join();

  // The job captures the data by address; keeping it on the heap lets the job object move.
  std::unique_ptr<Data> data_;
  JobHandle handle_;  // declared last: destroyed first, so the job ends before its data goes
};

}  // namespace valdrek
