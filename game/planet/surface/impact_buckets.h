#pragma once
// Impacts sorted once into the cells of a coarse grid over the samples: each cell lists, in
// the order the impacts were added, every impact whose reach may touch one of its samples.
// Append-only: an impact is bucketed when it is added and stays, so a rebuild visits only
// the cells that its new impacts touch and finds each sample's impacts in a short list.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "game/planet/surface/sample_grid.h"

namespace valdrek {

class ImpactBuckets {
 public:
  // Cells of `cellSamples` samples a side over the grid; sample (x, y, z) sits at
  // origin + spacing (x, y, z) in the space the impacts' centres are given in. Empties it.
  void Reset(SampleGrid grid, Vector3 origin, float spacing, int cellSamples);

  // Adds impact `index` with its centre and reach (a reach below 0 or NaN, or a NaN centre,
  // reaches nothing and is left out) to every cell with a sample within the reach, widened
  // by `widen` samples toward the lower side on each axis. `touched(cell)` is called for
  // every such cell. Indices must grow from one call to the next.
  template <class Touched>
  void Add(int32_t index, Vector3 centre, float reach, int widen, Touched&& touched);

  const SampleGrid& grid() const { return grid_; }
  glm::ivec3 cells() const { return cells_; }
  int cellSamples() const { return cellSamples_; }
  int CellCount() const { return cells_.x * cells_.y * cells_.z; }
  int CellOf(int x, int y, int z) const {
    return ((x / cellSamples_) * cells_.y + y / cellSamples_) * cells_.z + z / cellSamples_;
  }
  glm::ivec3 CellCoords(int cell) const {
    return {cell / (cells_.y * cells_.z), (cell / cells_.z) % cells_.y, cell % cells_.z};
  }
  // Bytes held by the lists.
  size_t Bytes() const {
    size_t bytes = lists_.capacity() * sizeof(std::vector<int32_t>);
    for (const std::vector<int32_t>& list : lists_) bytes += list.capacity() * sizeof(int32_t);
    return bytes;
  }
  // The impacts of one cell, in the order added.
  std::span<const int32_t> Impacts(int cell) const {
    const std::vector<int32_t>& list = lists_[static_cast<size_t>(cell)];
    return {list.data(), list.size()};
  }

 private:
  // Sample indices i in [0, count) within `reach` of `centre` on one axis (lo > hi: none).
  std::pair<int, int> SampleRange(int axis, double centre, double reach) const;

  SampleGrid grid_;
  Vector3 origin_{0, 0, 0};
  float spacing_ = 1;
  int cellSamples_ = 1;
  glm::ivec3 cells_{0, 0, 0};
  std::vector<std::vector<int32_t>> lists_;
};

template <class Touched>
void ImpactBuckets::Add(int32_t index, Vector3 centre, float reach, int widen, Touched&& touched) {
  if (!(reach >= 0) || std::isnan(centre.x) || std::isnan(centre.y) || std::isnan(centre.z) ||
      CellCount() == 0)
    return;
  glm::ivec3 lo, hi;
  for (int a = 0; a < 3; ++a) {
    auto [l, h] = SampleRange(a, centre[a], reach);
    l = std::max(l - widen, 0);
    if (l > h) return;
    lo[a] = l / cellSamples_;
    hi[a] = h / cellSamples_;
  }
  for (int x = lo.x; x <= hi.x; ++x)
    for (int y = lo.y; y <= hi.y; ++y)
      for (int z = lo.z; z <= hi.z; ++z) {
        const int cell = (x * cells_.y + y) * cells_.z + z;
        lists_[static_cast<size_t>(cell)].push_back(index);
        touched(cell);
      }
}

}  // namespace valdrek
