#include "game/planet/surface/impact_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/assert.h"
#include "engine/jobs/jobs.h"

namespace valdrek {

namespace {

// Enough cells to cut the candidates down, few enough that building the buckets stays cheap.
constexpr int kMaxCellsPerAxis = 32;
// Bound on the bucket entries (impacts times the cells each one touches).
constexpr int64_t kMaxEntries = int64_t{1} << 26;
constexpr int64_t kImpactsPerChunk = 256;

bool IsFinite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool HasNan(Vector3 v) {
  return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z);
}

}  // namespace

float SquaredReachBound(float reach) {
  if (!(reach >= 0)) return -INFINITY;
  if (std::isinf(reach)) return INFINITY;
  // The square root is monotone: step from the rounded square to the last float it admits.
  float s = static_cast<float>(static_cast<double>(reach) * reach);
  if (std::isinf(s)) s = std::numeric_limits<float>::max();
  while (s > 0 && std::sqrt(s) > reach) s = std::nextafter(s, -INFINITY);
  for (float next = std::nextafter(s, INFINITY); std::sqrt(next) <= reach;
       next = std::nextafter(s, INFINITY))
    s = next;
  return s;
}

void ImpactGrid::Clear() {
  cells_ = {1, 1, 1};
  origin_ = {0, 0, 0};
  inverseCellSize_ = {0, 0, 0};
  offsets_.clear();
  indices_.clear();
}

void ImpactGrid::Build(std::span<const Vector3> centres, std::span<const float> reaches,
                       Vector3 boxMin, Vector3 boxMax) {
  BuildInOrder(centres, reaches, {}, boxMin, boxMax);
}

void ImpactGrid::BuildInOrder(std::span<const Vector3> centres, std::span<const float> reaches,
                              std::span<const int32_t> order, Vector3 boxMin, Vector3 boxMax,
                              double cellScale, double margin) {
  VALDREK_ASSERT(centres.size() == reaches.size());
  VALDREK_ASSERT(order.empty() || order.size() == centres.size());
  Clear();
  const size_t count = centres.size();
  boxes_.assign(count, CellBox{});
  double reachSum = 0;
  int finiteKept = 0;
  for (size_t i = 0; i < count; ++i) {
    const float r = reaches[i];
    if (!(r >= 0) || HasNan(centres[i])) continue;
    boxes_[i].kept = true;
    if (std::isfinite(r)) {
      reachSum += r;
      ++finiteKept;
    }
  }
  // A cell about one reach wide keeps both the candidates per point and the cells per
  // impact small.
  const double cellTarget =
      finiteKept > 0 ? std::max(cellScale * reachSum / finiteKept, 1e-6) : 1.0;
  for (int a = 0; a < 3; ++a) {
    const double lo = boxMin[a], hi = boxMax[a];
    const double extent = hi - lo;
    origin_[a] = std::isfinite(lo) ? lo : 0.0;
    if (extent > 0 && std::isfinite(extent)) {
      cells_[a] = static_cast<int>(
          std::clamp(std::ceil(extent / cellTarget), 1.0, static_cast<double>(kMaxCellsPerAxis)));
      inverseCellSize_[a] = cells_[a] / extent;
    }
  }

  std::vector<int64_t>& volumes = volumes_;
  volumes.assign(count, 0);
  ParallelFor(static_cast<int64_t>(count), kImpactsPerChunk, [&](int64_t begin, int64_t end) {
    for (size_t i = static_cast<size_t>(begin); i < static_cast<size_t>(end); ++i) {
      CellBox& b = boxes_[i];
      if (!b.kept) continue;
      const Vector3 c = centres[i];
      const double r = reaches[i] + margin;
      if (!IsFinite(c) || !std::isfinite(r)) {
        // Infinite values make the distance test unpredictable; such an impact goes everywhere.
        b.lo = {0, 0, 0};
        b.hi = {cells_[0] - 1, cells_[1] - 1, cells_[2] - 1};
      } else {
        for (int a = 0; a < 3; ++a) {
          // The padding covers the rounding of the single-precision distance test.
          const double pad = 1e-4 * (r + std::abs(static_cast<double>(c[a])) + 1.0);
          b.lo[a] = CellOf(a, c[a] - r - pad);
          b.hi[a] = CellOf(a, c[a] + r + pad);
        }
      }
      volumes[i] =
          int64_t{b.hi[0] - b.lo[0] + 1} * (b.hi[1] - b.lo[1] + 1) * (b.hi[2] - b.lo[2] + 1);
    }
  });
  int64_t entries = 0;
  for (const int64_t v : volumes) entries += v;
  if (entries > kMaxEntries) {
    // Huge reaches everywhere: one cell holding the plain list is still exact.
    cells_ = {1, 1, 1};
    inverseCellSize_ = {0, 0, 0};
    for (CellBox& b : boxes_) b.lo = b.hi = {0, 0, 0};
  }

  // The impacts touching each x-slab of cells, in the given order: a short list per slab.
  slabStart_.assign(static_cast<size_t>(cells_[0]) + 1, 0);
  for (const CellBox& b : boxes_) {
    if (!b.kept) continue;
    for (int x = b.lo[0]; x <= b.hi[0]; ++x) ++slabStart_[static_cast<size_t>(x) + 1];
  }
  for (size_t x = 1; x < slabStart_.size(); ++x) slabStart_[x] += slabStart_[x - 1];
  slabImpacts_.resize(static_cast<size_t>(slabStart_.back()));
  cursor_.assign(slabStart_.begin(), slabStart_.end() - 1);
  for (size_t n = 0; n < count; ++n) {
    const size_t i = order.empty() ? n : static_cast<size_t>(order[n]);
    const CellBox& b = boxes_[i];
    if (!b.kept) continue;
    for (int x = b.lo[0]; x <= b.hi[0]; ++x) {
      slabImpacts_[static_cast<size_t>(cursor_[static_cast<size_t>(x)]++)] =
          static_cast<int32_t>(i);
    }
  }
  // Each task owns whole x-slabs and walks their impacts in order, so every cell lists its
  // impacts in that order however the tasks ran.
  const auto forEachInSlab = [&](int x, auto&& visit) {
    for (int32_t n = slabStart_[static_cast<size_t>(x)]; n < slabStart_[static_cast<size_t>(x) + 1];
         ++n) {
      const size_t i = static_cast<size_t>(slabImpacts_[static_cast<size_t>(n)]);
      const CellBox& b = boxes_[i];
      for (int y = b.lo[1]; y <= b.hi[1]; ++y)
        for (int z = b.lo[2]; z <= b.hi[2]; ++z) visit(LinearCell(x, y, z), i);
    }
  };
  offsets_.assign(static_cast<size_t>(CellCount()) + 1, 0);
  ParallelFor(cells_[0], 1, [&](int64_t begin, int64_t end) {
    for (int x = static_cast<int>(begin); x < static_cast<int>(end); ++x) {
      forEachInSlab(x, [this](int cell, size_t) { ++offsets_[static_cast<size_t>(cell) + 1]; });
    }
  });
  for (size_t cell = 1; cell < offsets_.size(); ++cell) offsets_[cell] += offsets_[cell - 1];
  indices_.resize(static_cast<size_t>(offsets_.back()));
  cursor_.assign(offsets_.begin(), offsets_.end() - 1);
  ParallelFor(cells_[0], 1, [&](int64_t begin, int64_t end) {
    for (int x = static_cast<int>(begin); x < static_cast<int>(end); ++x) {
      forEachInSlab(x, [this](int cell, size_t i) {
        indices_[static_cast<size_t>(cursor_[static_cast<size_t>(cell)]++)] =
            static_cast<int32_t>(i);
      });
    }
  });
}

}  // namespace valdrek
