#pragma once
// Buckets impacts by the cells of a coarse grid that their reach can touch, so that a point
// visits only the impacts that may reach it instead of the whole, ever-growing list.
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace valdrek {

// True when the single-precision distance |p - c| (square root of dx² + dy² + dz², rounded
// in that order) is at most `reach`, and then `distance` holds it. Points certainly beyond the
// reach are rejected without the square root; the answer is the same as the plain test.
inline bool WithinReach(Vector3 p, Vector3 c, float reach, float& distance) {
  const float dx = p.x - c.x, dy = p.y - c.y, dz = p.z - c.z;
  const float squared = dx * dx + dy * dy + dz * dz;
  const double r = reach;
  // sqrt(s) > r * (1 + 5e-7) here, and one rounding cannot bring it down to r.
  if (static_cast<double>(squared) > r * r * (1.0 + 1e-6)) return false;
  distance = std::sqrt(squared);
  return distance <= reach;
}

// The largest squared distance whose single-precision square root is at most `reach`:
// `squared <= SquaredReachBound(reach)` decides as `std::sqrt(squared) <= reach` does, for
// every squared distance, without the square root (nothing is in reach of a NaN or negative
// reach).
float SquaredReachBound(float reach);

class ImpactGrid {
 public:
  ImpactGrid() = default;
  ImpactGrid(std::span<const Vector3> centres, std::span<const float> reaches, Vector3 boxMin,
             Vector3 boxMax) {
    Build(centres, reaches, boxMin, boxMax);
  }

  // Rebuilds the buckets, keeping the storage. `centres` and `reaches` share indices. An
  // impact with a negative or NaN reach, or a NaN centre, can reach nothing and is left out.
  // Queries are expected inside [boxMin, boxMax]; a point outside uses the nearest border
  // cell, which still lists all that may reach it.
  void Build(std::span<const Vector3> centres, std::span<const float> reaches, Vector3 boxMin,
             Vector3 boxMax);
  // As Build, but each cell lists its impacts in the order of `order` (a permutation of the
  // indices) instead of ascending, cells are `cellScale` mean reaches wide (1 in Build), and
  // every reach is widened by `margin`: the candidates of a point then cover every point
  // within `margin` of it on each axis.
  void BuildInOrder(std::span<const Vector3> centres, std::span<const float> reaches,
                    std::span<const int32_t> order, Vector3 boxMin, Vector3 boxMax,
                    double cellScale = 1, double margin = 0);
  // No impact at all.
  void Clear();

  // Indices (ascending, or in the build order) of every impact whose reach may cover `point`:
  // a superset of those whose distance to it is at most their reach.
  std::span<const int32_t> Candidates(Vector3 point) const {
    const auto [begin, end] = CandidateRange(point);
    return {indices_.data() + begin, static_cast<size_t>(end - begin)};
  }
  // The same candidates as positions [begin, end) in indices(), so that callers can keep
  // data of their own in that layout.
  std::pair<int32_t, int32_t> CandidateRange(Vector3 point) const {
    if (indices_.empty()) return {0, 0};
    const size_t cell =
        static_cast<size_t>(LinearCell(CellOf(0, point.x), CellOf(1, point.y), CellOf(2, point.z)));
    return {offsets_[cell], offsets_[cell + 1]};
  }
  // Every cell's run of impact indices, one after the other.
  const std::vector<int32_t>& indices() const { return indices_; }

  bool empty() const { return indices_.empty(); }
  int CellCount() const { return cells_[0] * cells_[1] * cells_[2]; }

 private:
  // Monotone in coord, so a point inside an impact's box always lands in one of its cells.
  int CellOf(int axis, double coord) const {
    const double t = (coord - origin_[axis]) * inverseCellSize_[axis];
    if (!(t >= 0)) return 0;
    if (t >= cells_[axis]) return cells_[axis] - 1;
    return static_cast<int>(t);
  }
  int LinearCell(int x, int y, int z) const { return (x * cells_[1] + y) * cells_[2] + z; }

  std::array<int, 3> cells_{1, 1, 1};
  std::array<double, 3> origin_{0, 0, 0};
  std::array<double, 3> inverseCellSize_{0, 0, 0};
  std::vector<int32_t> offsets_;  // per cell, start of its run in indices_; one extra at the end
  std::vector<int32_t> indices_;
  // Scratch of Build, kept for the next one.
  struct CellBox {
    std::array<int, 3> lo{}, hi{};
    bool kept = false;
  };
  std::vector<CellBox> boxes_;
  std::vector<int64_t> volumes_;
  std::vector<int32_t> slabStart_;
  std::vector<int32_t> slabImpacts_;
  std::vector<int32_t> cursor_;
};

}  // namespace valdrek
