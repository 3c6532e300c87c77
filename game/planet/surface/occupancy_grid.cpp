/*
 * Marks the cells of a coarse grid inside a sphere as occupied or free and reports how many
 * flipped. The constructor fixes the cell sizes and half extents from which CellPoint places each
 * cell. ChangeOccupancyStatus inverts that mapping to get a box of candidates, then tests each
 * one's point by distance.
 */
#include "game/planet/surface/occupancy_grid.h"

#include <algorithm>
#include <cmath>

namespace valdrek {

namespace {

// Truncation toward zero that stays defined for NaN, infinities and huge values.
int64_t TruncateToIndex(float value) {
  if (std::isnan(value)) return 0;
  // The limit also keeps an index plus or minus the span within 2e9, so the later casts to int
  // fit.
  return static_cast<int64_t>(std::clamp(value, -1e9f, 1e9f));
}

}  // namespace

// Integer division drops the remainder: 64 samples give cells of 6, with points from -32 to 22.
OccupancyGrid::OccupancyGrid(int nX, int nY, int nZ)
    : half_(static_cast<float>(nX) * 0.5f, static_cast<float>(nY) * 0.5f,
            static_cast<float>(nZ) * 0.5f),
      cellSize_(static_cast<float>(nX / xSize), static_cast<float>(nY / ySize),
                static_cast<float>(nZ / zSize)),
      cells_(static_cast<size_t>(xSize * ySize * zSize), 0) {}

Vector3 OccupancyGrid::CellPoint(int x, int y, int z) const {
  return Vector3(cellSize_.x * static_cast<float>(x) - half_.x,
                 cellSize_.y * static_cast<float>(y) - half_.y,
                 cellSize_.z * static_cast<float>(z) - half_.z);
}

int OccupancyGrid::ChangeOccupancyStatus(Vector3 position, float radius, bool status) {
  const float c = cellSize_.x;
  const int64_t ix = TruncateToIndex((position.x + half_.x) / c);
  const int64_t iy = TruncateToIndex((position.y + half_.y) / c);
  const int64_t iz = TruncateToIndex((position.z + half_.z) / c);
  // Rounded up to whole cells: radius 7 with cells of 6 gives a span of 2.
  const int64_t span = TruncateToIndex(std::ceil(radius / c));
  const auto low = [span](int64_t i) { return static_cast<int>(std::max<int64_t>(0, i - span)); };
  const auto high = [span](int64_t i, int size) {
    return static_cast<int>(std::min<int64_t>(size - 1, i + span));
  };
  int changed = 0;
  for (int x = low(ix); x <= high(ix, xSize); ++x) {
    for (int y = low(iy); y <= high(iy, ySize); ++y) {
      for (int z = low(iz); z <= high(iz, zSize); ++z) {
        uint8_t& cell = cells_[static_cast<size_t>(Index(x, y, z))];
        // Cells already at the status are not counted, so repeating a call returns 0.
        if (math::Distance(CellPoint(x, y, z), position) <= radius && (cell != 0) != status) {
          cell = status ? 1 : 0;
          ++changed;
        }
      }
    }
  }
  return changed;
}

int OccupancyGrid::OccupiedCount() const {
  return static_cast<int>(std::count(cells_.begin(), cells_.end(), uint8_t{1}));
}

}  // namespace valdrek
