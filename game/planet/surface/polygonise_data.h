#pragma once
// What the polygoniser's passes share: the field, the colours' impacts, the counts of every
// row and the mesh being written. Private to the polygoniser's own files.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/jobs/jobs.h"
#include "game/planet/surface/impact.h"
#include "game/planet/surface/impact_buckets.h"
#include "game/planet/surface/sample_grid.h"
#include "game/planet/surface/surface_mesh.h"
#include "game/planet/surface/update_triangle_list_job.h"

namespace valdrek {

// UpdateTriangleListJob::interpolateVertices, inline for the passes.
inline Vector3 Interpolate(float t, Vector3 p0, Vector3 p1, float f0, float f1) {
  // The differences are single precision; the tolerance is the double 0.00001.
  const float d0 = t - f0;
  const float d1 = t - f1;
  if (std::abs(static_cast<double>(d0)) < 0.00001 || std::isinf(f0)) return p0;
  if (std::abs(static_cast<double>(d1)) < 0.00001 || std::isinf(f1)) return p1;
  const float mu = d0 / (f1 - f0);
  return Vector3(p0.x + mu * (p1.x - p0.x), p0.y + mu * (p1.y - p0.y), p0.z + mu * (p1.z - p0.z));
}

// math::Normalized, inline for the passes.
inline Vector3 UnitOrZero(Vector3 v) {
  const float m = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return m > 1e-5f ? v / m : Vector3(0, 0, 0);
}

// A cut grid edge: its point, and the end it lies on (kOwnPoint when neither).
enum CutEnd : uint8_t { kOwnPoint = 0, kLowEnd = 1, kHighEnd = 2 };
struct Cut {
  Vector3 point;
  CutEnd end;
};
inline Cut CutEdge(float t, Vector3 p0, Vector3 p1, float f0, float f1) {
  const Vector3 p = Interpolate(t, p0, p1, f0, f1);
  return Cut{p, p == p0 ? kLowEnd : (p == p1 ? kHighEnd : kOwnPoint)};
}

// CutEdge's end for an edge along one axis whose other coordinates are finite and equal:
// those then compare equal on both ends unless mu is not finite, so the coordinate along
// the axis decides. `notANumber` is set when the cut point would not be a number.
inline CutEnd CutEndAlong(float t, float a0, float a1, float f0, float f1, bool& notANumber) {
  const float d0 = t - f0;
  const float d1 = t - f1;
  if (std::abs(static_cast<double>(d0)) < 0.00001 || std::isinf(f0)) return kLowEnd;
  if (std::abs(static_cast<double>(d1)) < 0.00001 || std::isinf(f1))
    return a1 == a0 ? kLowEnd : kHighEnd;
  const float mu = d0 / (f1 - f0);
  if (!std::isfinite(mu)) {
    notANumber = true;
    return kOwnPoint;
  }
  const float a = a0 + mu * (a1 - a0);
  if (a == a0) return kLowEnd;
  if (a == a1) return kHighEnd;
  notANumber = notANumber || std::isnan(a);
  return kOwnPoint;
}

// Per row of samples (x, y), by x * nY + y: the cut edges from its samples toward +x, +y and
// +z that have a vertex of their own, and its samples that cut points snapped onto; and for
// the row of cubes at (x, y), its triangles, the cubes that hold them and their range of z.
struct RowCounts {
  uint32_t cuts[3] = {0, 0, 0};
  uint32_t snapped = 0;
  uint32_t triangles = 0;
  uint32_t runs = 0;
  int32_t first = 0, last = 0;  // cubes [first, last) may hold triangles

  // Vertices of the row's own cut edges, and those with its snapped samples.
  uint32_t OwnVertices() const { return cuts[0] + cuts[1] + cuts[2]; }
  uint32_t Vertices() const { return OwnVertices() + snapped; }
};
// Where each row's vertices (those of +x edges, then +y, +z and the snapped samples), its
// triangles and its cube runs start.
struct RowStarts {
  uint32_t vertex = 0;
  uint32_t triangle = 0;
  uint32_t run = 0;

  // Past a row (or a block of rows) with these counts.
  void Add(const RowCounts& c) {
    vertex += c.Vertices();
    triangle += c.triangles;
    run += c.runs;
  }
  void Add(const RowStarts& s) {
    vertex += s.vertex;
    triangle += s.triangle;
    run += s.run;
  }
};

// Rows are numbered in blocks of this many: the blocks' sums in parallel, their running sums
// on one thread, then every block's own rows in parallel again.
inline constexpr int kRowsPerBlock = 16;

struct UpdateTriangleListJob::Data {
  SampleGrid grid;
  Vector3 half{0, 0, 0};
  const ScalarField* field = nullptr;
  float thresholdValue = 0;
  std::vector<Impact> impacts;
  // Mesh-local coordinate of every sample index along each axis.
  std::vector<float> axis[3];
  // The positions increase strictly along every axis: cut points of different edges differ.
  bool distinctPositions = false;
  float spacing = 0;
  bool evenlySpaced = false;

  // The colours' impacts, bucketed once each: what a vertex needs of each.
  struct ColourEntry {
    Vector3 centre;      // grid space
    float squaredReach;  // SquaredReachBound of 1.5 x power
    float time;
  };
  ImpactBuckets colourBuckets;
  std::vector<ColourEntry> colourImpacts;  // by impact index
  std::vector<Impact> bucketed;            // the impacts they were made from
  size_t colouredImpacts = 0;              // impacts bucketed so far
  // The bucketed times never fall from one impact to the next: the last in reach is the
  // latest.
  bool timesInOrder = true;
  float latestTime = 0;
  SampleGrid colourGrid;
  float colourSpacing = 0;
  bool colourOneCell = true;

  // The passes.
  std::vector<uint64_t> flags;  // per row of samples, `words` words: bit z = inside
  int words = 0;
  std::vector<RowCounts> counts;       // per row of samples
  std::vector<RowStarts> starts;       // per row of samples, and one at the end
  std::vector<RowStarts> blockStarts;  // per block of rows, and one at the end
  LoopAffinity affinity;               // the passes over blocks
  std::vector<uint64_t> snapped;       // as the flags: cut points snapped onto the sample
  bool flagsClearSnapped = false;      // FlagRow clears the row's snapped marks too
  std::atomic<bool> anySnapped{false};
  std::atomic<bool> anyMarked{false};   // this run marked a sample as snapped
  std::atomic<bool> notANumber{false};  // a cut point that is not a number
  std::vector<TriangleGrid::Run> runs;
  std::vector<uint32_t> gridRowStart;  // per row of cubes, where its runs start; one at the end
  SurfaceMesh mesh;
  // The summed face normals of every vertex from the rows of cubes at (x, y) (in the mesh's
  // normals), (x - 1, y), (x, y - 1) and (x - 1, y - 1) of the vertex's row of samples (x, y).
  std::vector<Vector3> normalParts[4];  // the first unused

  // Keeping the last run's counts: what it ran on, the hint for this one, and the rows to
  // count again.
  const float* lastField = nullptr;
  size_t lastFieldSize = 0;
  float lastThreshold = 0;
  float lastSpacing = 0;
  bool hasLastRun = false;
  bool lastNotANumber = false;  // the last run met a cut point that is not a number
  bool hinted = false;
  std::vector<SampleBox> changed;
  bool everyRow = true;
  std::vector<uint8_t> rowDirty;   // per row of samples
  std::vector<int32_t> dirtyRows;  // rows of samples to count again
  std::vector<uint8_t> rowClear;   // per row of samples
  std::vector<int32_t> clearRows;  // rows whose snapped marks are made anew
  int rowsRun = 0;
  // The last run's vertices, for the rows whose vertices stay as they were.
  std::vector<RowStarts> lastStarts;
  std::vector<Vector3> lastVertices;
  std::vector<Color> lastColors;
  bool keepRows = false;  // this run copies the rows not counted again
  bool lastWeldedByPosition = false;

  float potential(size_t i) const { return field->potentials[i]; }
  Vector3 PositionOf(int x, int y, int z) const {
    return Vector3(axis[0][static_cast<size_t>(x)], axis[1][static_cast<size_t>(y)],
                   axis[2][static_cast<size_t>(z)]);
  }
  std::span<const int32_t> ColourCandidates(int x, int y, int z) const;
  Color ColourAt(Vector3 position, bool impacted, std::span<const int32_t> candidates) const;
};

// The passes, in this order (polygonise_rows.cpp, polygonise_emit.cpp): the inside flags of
// rows of samples, their counts, the sums of blocks of rows and their running sums, each
// block's rows numbered with every row's own vertices and those of its snapped samples, then
// by rows of cubes the triangles with their face normals.
void FlagRow(UpdateTriangleListJob::Data& d, int row);
void CountRow(UpdateTriangleListJob::Data& d, int row);
// CountRow over a block's rows, and the block's sum as if no sample were snapped: the sum
// holds when no row marks one.
void CountBlock(UpdateTriangleListJob::Data& d, int block);
// The snapped samples of a block's rows and the block's sum; sets anySnapped when it has any.
void SumBlock(UpdateTriangleListJob::Data& d, int block);
// The blocks' starts, and the total at the end of the rows' starts.
void NumberBlocks(UpdateTriangleListJob::Data& d);
// The starts of a block's rows.
void NumberBlock(UpdateTriangleListJob::Data& d, int block);
void EmitRowVertices(UpdateTriangleListJob::Data& d, int row);
void EmitSnappedVertices(UpdateTriangleListJob::Data& d, int row);
void EmitCubeRow(UpdateTriangleListJob::Data& d, int cubeRow);

// Shared by the passes.
// The rows [from, to) of a block.
struct BlockRows {
  int from, to;
};
inline BlockRows RowsOfBlock(const UpdateTriangleListJob::Data& d, int block) {
  const int from = block * kRowsPerBlock;
  return {from, std::min(static_cast<int>(d.counts.size()), from + kRowsPerBlock)};
}
inline bool IsSnapped(const UpdateTriangleListJob::Data& d, int row, int z) {
  return (d.snapped[static_cast<size_t>(row) * static_cast<size_t>(d.words) +
                    static_cast<size_t>(z / 64)] >>
          (z % 64)) &
         1;
}
// Snapped samples of a row at [from, to) on z.
uint32_t SnappedIn(const UpdateTriangleListJob::Data& d, int row, int from, int to);
// The vertex of a sample (linear index) that cut points snapped onto.
uint32_t SnappedVertex(const UpdateTriangleListJob::Data& d, size_t sample);
// The number of triangles of every case.
const uint8_t* TrianglesPerCase();
// Calls visit(z) for every set bit of the row's words, in order.
template <class Visit>
void ForEachBit(const uint64_t* words, int count, Visit&& visit) {
  for (int w = 0; w < count; ++w) {
    for (uint64_t bits = words[w]; bits != 0; bits &= bits - 1)
      visit(64 * w + std::countr_zero(bits));
  }
}

}  // namespace valdrek
