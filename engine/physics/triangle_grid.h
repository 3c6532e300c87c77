#pragma once
// TriangleGrid: a ready-made ray-cast structure for a mesh whose triangles come cell by
// cell from a regular grid (a polygonised field does: every cube's triangles lie inside the
// cube, and they come out one cube after the other). The grid lists, for every cell that
// holds triangles, the run of mesh triangles it holds; rays walk the cells they cross in
// order and test only those runs, so the structure costs nothing to build beyond what the
// mesh's maker already knows.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace valdrek {

class TriangleGrid {
 public:
  // Cells of `cellSize` from `origin` (mesh-local), `cells` per axis. A run of triangles
  // belongs to the cell it is added to; runs are added in cell order (x, then y, then z) and
  // triangle order, and each run's triangles must lie inside its cell's box.
  TriangleGrid(Vector3 origin, float cellSize, glm::ivec3 cells);

  // Appends the run [first, first + count) of mesh triangles to cell (x, y, z); Finish once
  // the last run is in.
  void AddRun(int x, int y, int z, uint32_t first, uint32_t count);
  void Finish();
  // The runs of a row of cells (x * cells.y + y), by z.
  struct Run {
    int32_t z;
    uint32_t first;
    uint32_t count;
  };
  // All runs at once, row after row, with each row's start in `runs` (one entry per row and
  // one at the end) and the sum of their counts, for makers that list them in parallel.
  // Replaces what was added.
  void SetRuns(std::vector<Run> runs, std::vector<uint32_t> rowStart, uint32_t triangles);
  // Hands the arrays that SetRuns took back to a maker listing the runs anew, so that the
  // grid is made again without allocating; SetRuns must follow before the grid is used.
  void TakeRuns(std::vector<Run>& runs, std::vector<uint32_t>& rowStart);

  Vector3 origin() const { return origin_; }
  float cellSize() const { return cellSize_; }
  glm::ivec3 cells() const { return cells_; }
  // Bytes held by the runs.
  size_t Bytes() const {
    return runs_.capacity() * sizeof(Run) + rowStart_.capacity() * sizeof(uint32_t);
  }
  // Triangles listed in all cells.
  uint32_t triangleCount() const { return triangles_; }
  // False when the cell size or origin cannot place a point (0, negative, not finite).
  bool usable() const;

  // The triangles of cell (x, y, z), as [first, end) of mesh triangles; empty when none.
  std::pair<uint32_t, uint32_t> CellRun(int x, int y, int z) const;

  // Walks the cells that the ray origin + t direction crosses for t in [0, length], nearest
  // first. `test(first, end)` checks a run of triangles and returns the nearest t it found
  // (or a value above `length` when none); the walk ends once no later cell can hold a
  // nearer hit. Returns the nearest t found, or a value above `length`.
  template <class Test>
  float Walk(Vector3 origin, Vector3 direction, float length, Test&& test) const;

  // Every run whose cell meets the box [lo, hi] (mesh-local).
  template <class Visit>
  void ForEachRunIn(Vector3 lo, Vector3 hi, Visit&& visit) const;

 private:
  int RowOf(int x, int y) const { return x * cells_.y + y; }
  bool CellBoxRange(Vector3 lo, Vector3 hi, glm::ivec3& a, glm::ivec3& b) const;

  Vector3 origin_;
  float cellSize_;
  glm::ivec3 cells_;
  std::vector<uint32_t> rowStart_;  // per row, start in runs_; one extra at the end
  std::vector<Run> runs_;
  uint32_t triangles_ = 0;
  int lastRow_ = -1;  // AddRun's cursor
};

template <class Test>
float TriangleGrid::Walk(Vector3 o, Vector3 d, float length, Test&& test) const {
  const float none = std::nextafter(length, INFINITY) * 2 + 1;
  if (!usable() || !(length >= 0)) return none;
  // A ray that is not finite crosses no cell (and would reach the float-to-int casts below).
  for (int a = 0; a < 3; ++a)
    if (!std::isfinite(o[a]) || !std::isfinite(d[a])) return none;
  // Clip the ray to the grid's box.
  const Vector3 lo = origin_;
  const Vector3 hi = origin_ + Vector3(cells_) * cellSize_;
  float t0 = 0, t1 = length;
  for (int a = 0; a < 3; ++a) {
    if (d[a] == 0) {
      if (o[a] < lo[a] || o[a] > hi[a]) return none;
      continue;
    }
    float ta = (lo[a] - o[a]) / d[a], tb = (hi[a] - o[a]) / d[a];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (!(t0 <= t1)) return none;
  }
  // Cell boundaries and the makers' cut points round differently: a hit within `slack` of a
  // cell's exit may still be beaten by the next cell.
  const float slack = 1e-4f * cellSize_ / std::max(glm::length(d), 1e-30f);
  const Vector3 start = o + d * t0;
  glm::ivec3 cell, step;
  Vector3 next, delta;
  for (int a = 0; a < 3; ++a) {
    const float f = (start[a] - origin_[a]) / cellSize_;
    cell[a] = std::clamp(static_cast<int>(std::floor(f)), 0, cells_[a] - 1);
    if (d[a] > 0) {
      step[a] = 1;
      next[a] = (origin_[a] + static_cast<float>(cell[a] + 1) * cellSize_ - o[a]) / d[a];
      delta[a] = cellSize_ / d[a];
    } else if (d[a] < 0) {
      step[a] = -1;
      next[a] = (origin_[a] + static_cast<float>(cell[a]) * cellSize_ - o[a]) / d[a];
      delta[a] = -cellSize_ / d[a];
    } else {
      step[a] = 0;
      next[a] = INFINITY;
      delta[a] = INFINITY;
    }
  }
  float best = none;
  while (true) {
    const auto [first, end] = CellRun(cell.x, cell.y, cell.z);
    if (first < end) best = std::min(best, test(first, end));
    const int a = next.x < next.y ? (next.x < next.z ? 0 : 2) : (next.y < next.z ? 1 : 2);
    const float exit = next[a];
    if (best + slack < exit || exit > t1 + slack) break;
    cell[a] += step[a];
    if (cell[a] < 0 || cell[a] >= cells_[a]) break;
    next[a] += delta[a];
  }
  return best;
}

template <class Visit>
void TriangleGrid::ForEachRunIn(Vector3 lo, Vector3 hi, Visit&& visit) const {
  glm::ivec3 a, b;
  if (!CellBoxRange(lo, hi, a, b)) return;
  for (int x = a.x; x <= b.x; ++x) {
    for (int y = a.y; y <= b.y; ++y) {
      const int row = RowOf(x, y);
      for (uint32_t r = rowStart_[static_cast<size_t>(row)];
           r < rowStart_[static_cast<size_t>(row) + 1]; ++r) {
        const Run& run = runs_[r];
        if (run.z >= a.z && run.z <= b.z) visit(run.first, run.first + run.count);
      }
    }
  }
}

}  // namespace valdrek
