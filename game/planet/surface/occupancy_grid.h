#pragma once
// A coarse 10 x 10 x 10 grid of booleans marking the planet volume still standing. It is
// addressed with world-space points taken as mesh-centred coordinates, and only counted.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace valdrek {

class OccupancyGrid {
 public:
  static constexpr int xSize = 10;
  static constexpr int ySize = 10;
  static constexpr int zSize = 10;

  // For a surface grid of nX x nY x nZ samples; every cell starts free.
  OccupancyGrid(int nX, int nY, int nZ);

  // Gives `status` to every cell whose point lies within `radius` of `position` and differs
  // from it; returns how many cells changed. The search box is clamped to the grid.
  int ChangeOccupancyStatus(Vector3 position, float radius, bool status);

  bool IsOccupied(int x, int y, int z) const { return cells_[Index(x, y, z)] != 0; }
  // The point a cell stands for: (c_x x - nX/2, c_y y - nY/2, c_z z - nZ/2), with each axis's
  // cell size c = (samples div 10) as a float.
  Vector3 CellPoint(int x, int y, int z) const;
  // Cell size of the x axis, which sizes the search box on all three axes.
  float CellSize() const { return cellSize_.x; }
  int OccupiedCount() const;

 private:
  static int Index(int x, int y, int z) { return (x * ySize + y) * zSize + z; }

  Vector3 half_;
  Vector3 cellSize_;
  std::vector<uint8_t> cells_;
};

}  // namespace valdrek
