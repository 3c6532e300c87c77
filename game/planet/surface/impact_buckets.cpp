/*
 * Lays out the coarse cells and turns a reach on one axis into a range of sample indices. Reset
 * must come before Add, which files an impact by the ranges SampleRange returns.
 */
#include "game/planet/surface/impact_buckets.h"

#include <algorithm>
#include <cmath>

namespace valdrek {

void ImpactBuckets::Reset(SampleGrid grid, Vector3 origin, float spacing, int cellSamples) {
  grid_ = grid;
  origin_ = origin;
  spacing_ = spacing;
  cellSamples_ = std::max(cellSamples, 1);
  // Rounds up so that a partial last cell counts: 17 samples in cells of 8 give 24 / 8 = 3.
  const auto cellsOf = [this](int n) { return n > 0 ? (n + cellSamples_ - 1) / cellSamples_ : 0; };
  cells_ = grid.SampleCount() > 0 ? glm::ivec3(cellsOf(grid.nX), cellsOf(grid.nY), cellsOf(grid.nZ))
                                  : glm::ivec3(0);
  lists_.resize(static_cast<size_t>(CellCount()));
  for (std::vector<int32_t>& list : lists_) list.clear();
}

std::pair<int, int> ImpactBuckets::SampleRange(int axis, double centre, double reach) const {
  const int count = axis == 0 ? grid_.nX : (axis == 1 ? grid_.nY : grid_.nZ);
  const double g = spacing_;
  const double c = centre - origin_[axis];
  if (!std::isfinite(c) || !std::isfinite(reach) || !std::isfinite(g) || g == 0) {
    return {0, count - 1};
  }
  // Widened a little, so that single-precision positions and distances cannot fall outside.
  const double pad = 1e-4 * (reach + std::abs(c) + 1.0);
  // With spacing 0.5, c 2 and reach 0.6, a is just under 2.8 and b just over 5.2: samples 3 to 5.
  const double a = (c - reach - pad) / g;
  const double b = (c + reach + pad) / g;
  const double lo = std::ceil(std::min(a, b));
  const double hi = std::floor(std::max(a, b));
  // Tested before the casts, since a double outside int's range has no defined conversion.
  if (hi < 0 || lo > count - 1) return {1, 0};
  return {static_cast<int>(std::max(lo, 0.0)), static_cast<int>(std::min(hi, count - 1.0))};
}

}  // namespace valdrek
