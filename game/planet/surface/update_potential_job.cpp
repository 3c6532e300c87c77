#include "game/planet/surface/update_potential_job.h"

#include <algorithm>
#include <cmath>

#include "engine/jobs/jobs.h"
#include "game/planet/surface/impact_grid.h"

namespace valdrek {

namespace {

constexpr int64_t kSamplesPerChunk = 4096;
constexpr int64_t kImpactsPerChunk = 256;

// Written out so that every build, and every reference, rounds in the same order.
inline float Length(Vector3 d) {
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Sample indices i in [0, count) with |g i - centre| <= reach, widened a little so that the
// single-precision positions and distances cannot fall outside. Returns lo > hi when none.
std::pair<int, int> IndexRange(double centre, double reach, double g, int count) {
  if (!std::isfinite(centre) || !std::isfinite(reach) || !std::isfinite(g) || g == 0) {
    return {0, count - 1};
  }
  const double pad = 1e-4 * (reach + std::abs(centre) + 1.0);
  const double a = (centre - reach - pad) / g;
  const double b = (centre + reach + pad) / g;
  const double lo = std::ceil(std::min(a, b));
  const double hi = std::floor(std::max(a, b));
  if (hi < 0 || lo > count - 1) return {1, 0};
  return {static_cast<int>(std::max(lo, 0.0)), static_cast<int>(std::min(hi, count - 1.0))};
}

}  // namespace

void UpdatePotentialJob::Prepare(int nX, int nY, int nZ, float gridSize, Vector3 sphereCenter,
                                 float sphereRadius, std::span<const Impact> impacts) {
  grid_ = SampleGrid{nX, nY, nZ};
  gridSize_ = gridSize;
  const Vector3 half = grid_.HalfExtent();
  center_ = sphereCenter + half;
  radius_ = sphereRadius;
  impactCentres_.clear();
  impactPowers_.clear();
  impactBoxes_.clear();
  reachingImpacts_.clear();
  const size_t count = impacts.size();
  impactCentres_.resize(count);
  impactPowers_.resize(count);
  impactBoxes_.resize(count);
  const int counts[3] = {nX, nY, nZ};
  const bool anySample = grid_.SampleCount() > 0;
  ParallelFor(static_cast<int64_t>(count), kImpactsPerChunk, [&](int64_t begin, int64_t end) {
    for (size_t k = static_cast<size_t>(begin); k < static_cast<size_t>(end); ++k) {
      const Vector3 c = impacts[k].impactPosition + half;
      const float w = impacts[k].impactPower;
      impactCentres_[k] = c;
      impactPowers_[k] = w;
      SampleBox& box = impactBoxes_[k];
      box.lo = {1, 1, 1};  // empty until shown otherwise
      box.hi = {0, 0, 0};
      // A reach of 0 or less (or NaN) carves nothing: at 0 the sample at the centre would be
      // 0/0. A NaN centre makes every distance test fail.
      const bool canReach = w > 0 && !std::isnan(c.x) && !std::isnan(c.y) && !std::isnan(c.z);
      if (!canReach || !anySample) continue;
      for (int a = 0; a < 3; ++a) {
        const auto [lo, hi] = IndexRange(c[a], w, gridSize, counts[a]);
        box.lo[a] = lo;
        box.hi[a] = hi;
      }
    }
  });
  for (size_t k = 0; k < count; ++k) {
    const SampleBox& box = impactBoxes_[k];
    if (box.lo[0] <= box.hi[0] && box.lo[1] <= box.hi[1] && box.lo[2] <= box.hi[2]) {
      reachingImpacts_.push_back(static_cast<int32_t>(k));
    }
  }
}

float UpdatePotentialJob::SphereTerm(Vector3 position) const {
  const float d = Length(position - center_);
  return d <= radius_ ? 1.0f - d / radius_ : 0.0f;
}

float UpdatePotentialJob::GetPotential(Vector3 position, bool& impacted) const {
  float value = SphereTerm(position);
  for (size_t k = 0; k < impactCentres_.size(); ++k) {
    const float r = Length(position - impactCentres_[k]);
    const float w = impactPowers_[k];
    if (w > 0 && r <= w) {
      impacted = true;
      value -= 1.0f - r / w;
    }
  }
  return value;
}

ScalarFieldPoint UpdatePotentialJob::Execute(int i) const {
  const glm::ivec3 c = grid_.GetCoordsFromLinear(i);
  ScalarFieldPoint point;
  point.position = Vector3(gridSize_ * static_cast<float>(c.x), gridSize_ * static_cast<float>(c.y),
                           gridSize_ * static_cast<float>(c.z));
  point.impacted = false;
  point.potential = GetPotential(point.position, point.impacted);
  return point;
}

void UpdatePotentialJob::Run(std::vector<ScalarFieldPoint>& field) const {
  field.resize(static_cast<size_t>(grid_.SampleCount()));
  if (field.empty()) return;
  const int nY = grid_.nY, nZ = grid_.nZ;
  const int64_t planesPerChunk = std::max<int64_t>(1, kSamplesPerChunk / (int64_t{nY} * nZ));
  // Each task owns whole x-planes: it writes the sphere term, then applies the impacts that
  // reach its planes one after the other in list order. No sample is shared between tasks.
  ParallelFor(grid_.nX, planesPerChunk, [this, &field, nY, nZ](int64_t begin, int64_t end) {
    const int x0 = static_cast<int>(begin), x1 = static_cast<int>(end) - 1;
    for (int x = x0; x <= x1; ++x) {
      const float px = gridSize_ * static_cast<float>(x);
      for (int y = 0; y < nY; ++y) {
        const float py = gridSize_ * static_cast<float>(y);
        ScalarFieldPoint* row = &field[static_cast<size_t>(grid_.GetLinearIndex(x, y, 0))];
        for (int z = 0; z < nZ; ++z) {
          row[z].position = Vector3(px, py, gridSize_ * static_cast<float>(z));
          row[z].potential = SphereTerm(row[z].position);
          row[z].impacted = false;
        }
      }
    }
    for (const int32_t k : reachingImpacts_) {
      const SampleBox& box = impactBoxes_[static_cast<size_t>(k)];
      const int xa = std::max(box.lo[0], x0), xb = std::min(box.hi[0], x1);
      if (xa > xb) continue;
      const Vector3 c = impactCentres_[static_cast<size_t>(k)];
      const float w = impactPowers_[static_cast<size_t>(k)];
      for (int x = xa; x <= xb; ++x) {
        for (int y = box.lo[1]; y <= box.hi[1]; ++y) {
          ScalarFieldPoint* row = &field[static_cast<size_t>(grid_.GetLinearIndex(x, y, 0))];
          for (int z = box.lo[2]; z <= box.hi[2]; ++z) {
            float r;
            if (WithinReach(row[z].position, c, w, r)) {
              row[z].impacted = true;
              row[z].potential -= 1.0f - r / w;
            }
          }
        }
      }
    }
  });
}

std::vector<ScalarFieldPoint> UpdatePotentialJob::Run() const {
  std::vector<ScalarFieldPoint> field;
  Run(field);
  return field;
}

std::vector<ScalarFieldPoint> BuildScalarField(int nX, int nY, int nZ, float gridSize,
                                               Vector3 sphereCenter, float sphereRadius,
                                               std::span<const Impact> impacts) {
  return UpdatePotentialJob(nX, nY, nZ, gridSize, sphereCenter, sphereRadius, impacts).Run();
}

void BuildScalarField(int nX, int nY, int nZ, float gridSize, Vector3 sphereCenter,
                      float sphereRadius, std::span<const Impact> impacts,
                      std::vector<ScalarFieldPoint>& field) {
  UpdatePotentialJob(nX, nY, nZ, gridSize, sphereCenter, sphereRadius, impacts).Run(field);
}

}  // namespace valdrek
