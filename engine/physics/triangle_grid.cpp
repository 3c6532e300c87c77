/*
 * Stores the triangle runs of a grid as packed rows: runs_ holds them row after row, and
 * rowStart_[row] and rowStart_[row + 1] bound the runs of one row. The table is filled either by
 * AddRun in cell order and a closing Finish, or in one go by SetRuns. Lookups read both bounds, so
 * they must wait until then.
 */
#include "engine/physics/triangle_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"

namespace valdrek {

TriangleGrid::TriangleGrid(Vector3 origin, float cellSize, glm::ivec3 cells)
    : origin_(origin), cellSize_(cellSize), cells_(glm::max(cells, glm::ivec3(0))) {
  // The extra entry gives the last row an end, so lookups need no special case for it.
  rowStart_.assign(static_cast<size_t>(cells_.x) * static_cast<size_t>(cells_.y) + 1, 0);
}

bool TriangleGrid::usable() const {
  return cellSize_ > 0 && std::isfinite(cellSize_) && std::isfinite(origin_.x) &&
         std::isfinite(origin_.y) && std::isfinite(origin_.z) && cells_.x > 0 && cells_.y > 0 &&
         cells_.z > 0;
}

void TriangleGrid::AddRun(int x, int y, int z, uint32_t first, uint32_t count) {
  VALDREK_ASSERT(x >= 0 && x < cells_.x && y >= 0 && y < cells_.y && z >= 0 && z < cells_.z);
  const int row = RowOf(x, y);
  VALDREK_ASSERT(row >= lastRow_ && "runs are added in cell order");
  // Rows skipped since the last run get the same start as this one, which makes them empty. On a 2
  // by 2 grid with one run in row 0 and one in row 2, rowStart_ ends as 0, 1, 1, 2, 2 after
  // Finish.
  while (lastRow_ < row)
    rowStart_[static_cast<size_t>(++lastRow_)] = static_cast<uint32_t>(runs_.size());
  runs_.push_back(Run{z, first, count});
  triangles_ += count;
}

void TriangleGrid::Finish() {
  while (static_cast<size_t>(lastRow_ + 1) < rowStart_.size())
    rowStart_[static_cast<size_t>(++lastRow_)] = static_cast<uint32_t>(runs_.size());
}

void TriangleGrid::SetRuns(std::vector<Run> runs, std::vector<uint32_t> rowStart,
                           uint32_t triangles) {
  VALDREK_ASSERT(rowStart.size() ==
                 static_cast<size_t>(cells_.x) * static_cast<size_t>(cells_.y) + 1);
  runs_ = std::move(runs);
  rowStart_ = std::move(rowStart);
  triangles_ = triangles;
  // The cursor stands on the end entry, so a later Finish changes nothing and AddRun's order
  // assertion refuses further runs.
  lastRow_ = static_cast<int>(rowStart_.size()) - 1;
}

void TriangleGrid::TakeRuns(std::vector<Run>& runs, std::vector<uint32_t>& rowStart) {
  runs = std::move(runs_);
  rowStart = std::move(rowStart_);
  // A moved-from vector has unspecified contents, so both are emptied explicitly.
  runs_.clear();
  rowStart_.clear();
  triangles_ = 0;
  lastRow_ = -1;
}

std::pair<uint32_t, uint32_t> TriangleGrid::CellRun(int x, int y, int z) const {
  const int row = RowOf(x, y);
  for (uint32_t r = rowStart_[static_cast<size_t>(row)];
       r < rowStart_[static_cast<size_t>(row) + 1]; ++r) {
    const Run& run = runs_[r];
    if (run.z == z) return {run.first, run.first + run.count};
    // Runs in a row are sorted by z, so none further on can match.
    if (run.z > z) break;
  }
  return {0, 0};
}

bool TriangleGrid::CellBoxRange(Vector3 lo, Vector3 hi, glm::ivec3& a, glm::ivec3& b) const {
  if (!usable()) return false;
  for (int k = 0; k < 3; ++k) {
    // A little wider than the box: the makers' points may round past a cell's border.
    const float pad = 1e-4f * cellSize_;
    const float fa = (lo[k] - pad - origin_[k]) / cellSize_;
    const float fb = (hi[k] + pad - origin_[k]) / cellSize_;
    // The negated comparison also rejects NaN, which must not reach the integer casts below.
    if (!(fa <= fb) || fb < 0 || fa >= static_cast<float>(cells_[k])) return false;
    // Both ends are inclusive. With cell size 1 and origin 0, a box from 2.0 to 2.5 is padded to
    // 1.9999 and covers cells 1 to 2.
    a[k] = std::clamp(static_cast<int>(std::floor(fa)), 0, cells_[k] - 1);
    b[k] = std::clamp(static_cast<int>(std::floor(fb)), 0, cells_[k] - 1);
  }
  return true;
}

}  // namespace valdrek
