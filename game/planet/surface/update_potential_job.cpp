/*
 * Samples the field as a sphere's linear falloff minus one linear falloff per impact, and keeps
 * state between builds so that only what new impacts reach is redone. Prepare compares its input
 * with what the job holds and marks bucket cells dirty; Run then resamples those cells or the
 * whole field. TakeChanges reports what the builds since its last call wrote. GetPotential and
 * Execute compute a single sample from all impacts, without the buckets.
 */
#include "game/planet/surface/update_potential_job.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/jobs/jobs.h"
#include "game/planet/surface/impact_grid.h"

namespace valdrek {

namespace {

constexpr int64_t kSamplesPerChunk = 4096;
// Samples per side of a bucket cell: small enough that an impact of a few samples' reach
// resamples little, large enough that cells are not many.
constexpr int kCellSamples = 4;

// Written out so that every build, and every reference, rounds in the same order.
inline float Length(Vector3 d) {
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Compares bits instead of using ==, so a NaN matches itself and does not force a fresh start on
// every build, while 0 and -0 count as different.
bool SameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}
bool SameBits(Vector3 a, Vector3 b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}
bool SameImpact(const Impact& a, const Impact& b) {
  return SameBits(a.impactPosition, b.impactPosition) && SameBits(a.impactPower, b.impactPower) &&
         SameBits(a.timeOfImpact, b.timeOfImpact);
}

}  // namespace

void UpdatePotentialJob::Prepare(int nX, int nY, int nZ, float gridSize, Vector3 sphereCenter,
                                 float sphereRadius, std::span<const Impact> impacts) {
  const SampleGrid grid{nX, nY, nZ};
  const bool sameSettings = grid.nX == grid_.nX && grid.nY == grid_.nY && grid.nZ == grid_.nZ &&
                            SameBits(gridSize, gridSize_) &&
                            SameBits(sphereCenter, sphereCenter_) &&
                            SameBits(sphereRadius, radius_);
  // The list is expected to grow at its end. With three impacts held and the same three plus one
  // passed in, only index 3 is added; a shorter list, a changed entry or a changed setting makes
  // the job start over from index 0.
  bool extends = sameSettings && impacts.size() >= impacts_.size();
  for (size_t k = 0; extends && k < impacts_.size(); ++k)
    extends = SameImpact(impacts[k], impacts_[k]);
  if (!extends) {
    grid_ = grid;
    gridSize_ = gridSize;
    sphereCenter_ = sphereCenter;
    // Moves the centre from mesh-local to grid space: with 10 samples per axis the half extent is
    // 5, so a sphere at (0, 0, 0) is centred at (5, 5, 5).
    center_ = sphereCenter + grid_.HalfExtent();
    radius_ = sphereRadius;
    StartOver();
  }
  const Vector3 half = grid_.HalfExtent();
  for (size_t k = impacts_.size(); k < impacts.size(); ++k) {
    const Impact& impact = impacts[k];
    impacts_.push_back(impact);
    const Vector3 c = impact.impactPosition + half;
    impactCentres_.push_back(c);
    // A reach of 0 or less (or NaN) carves nothing: at 0 the sample at the centre would be
    // 0/0.
    if (!(impact.impactPower > 0)) continue;
    buckets_.Add(static_cast<int32_t>(k), c, impact.impactPower, 0,
                 [this](int cell) { MarkDirty(cell); });
  }
}

// Expects grid_ and gridSize_ to hold the new values already: the buckets are laid out from them,
// and the flags are sized by the resulting cell count.
void UpdatePotentialJob::StartOver() {
  impacts_.clear();
  impactCentres_.clear();
  buckets_.Reset(grid_, Vector3(0, 0, 0), gridSize_, kCellSamples);
  dirty_.assign(static_cast<size_t>(buckets_.CellCount()), 0);
  dirtyCells_.clear();
  wholeField_ = true;
  changedFlag_.assign(dirty_.size(), 0);
  changedCells_.clear();
  changedWhole_ = true;
}

// The flag keeps a cell reached by several impacts from being listed twice, so the parallel
// resampling never has two threads writing the same samples.
void UpdatePotentialJob::MarkDirty(int cell) {
  uint8_t& d = dirty_[static_cast<size_t>(cell)];
  if (d) return;
  d = 1;
  dirtyCells_.push_back(cell);
}

// Falls linearly from 1 at the centre to 0 at the radius: with radius 15, a distance of 6 gives 1
// - 0.4 = 0.6.
float UpdatePotentialJob::SphereTerm(Vector3 position) const {
  const float d = Length(position - center_);
  return d <= radius_ ? 1.0f - d / radius_ : 0.0f;
}

// Only ever sets impacted to true, so the caller must clear it first. Where the sphere gives 0.6,
// an impact of power 2 at distance 0.5 takes off 0.75 and leaves -0.15.
float UpdatePotentialJob::GetPotential(Vector3 position, bool& impacted) const {
  float value = SphereTerm(position);
  for (size_t k = 0; k < impacts_.size(); ++k) {
    const float r = Length(position - impactCentres_[k]);
    const float w = impacts_[k].impactPower;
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

void UpdatePotentialJob::WriteSphere(ScalarField& field) const {
  const int nY = grid_.nY, nZ = grid_.nZ;
  // Planes of 10 x 10 samples go 40 to a chunk, planes of 100 x 100 one at a time. The division
  // needs nonzero counts; Run returns early for an empty grid.
  const int64_t planesPerChunk = std::max<int64_t>(1, kSamplesPerChunk / (int64_t{nY} * nZ));
  ParallelFor(grid_.nX, planesPerChunk, [this, &field, nY, nZ](int64_t begin, int64_t end) {
    for (int x = static_cast<int>(begin); x < static_cast<int>(end); ++x) {
      const float px = gridSize_ * static_cast<float>(x);
      for (int y = 0; y < nY; ++y) {
        const float py = gridSize_ * static_cast<float>(y);
        const size_t row = static_cast<size_t>(grid_.GetLinearIndex(x, y, 0));
        float* potentials = &field.potentials[row];
        uint8_t* impacted = &field.impacted[row];
        for (int z = 0; z < nZ; ++z) {
          potentials[z] = SphereTerm(Vector3(px, py, gridSize_ * static_cast<float>(z)));
          impacted[z] = 0;
        }
      }
    }
  });
}

// Computes each sample from the sphere term up instead of adjusting the stored value, so
// resampling a cell again gives the same result.
void UpdatePotentialJob::ResampleCell(ScalarField& field, int cell) const {
  const glm::ivec3 c = buckets_.CellCoords(cell) * kCellSamples;
  const glm::ivec3 end = glm::min(c + kCellSamples, glm::ivec3(grid_.nX, grid_.nY, grid_.nZ));
  const std::span<const int32_t> reaching = buckets_.Impacts(cell);
  for (int x = c.x; x < end.x; ++x) {
    for (int y = c.y; y < end.y; ++y) {
      const size_t row = static_cast<size_t>(grid_.GetLinearIndex(x, y, 0));
      for (int z = c.z; z < end.z; ++z) {
        const Vector3 position(gridSize_ * static_cast<float>(x), gridSize_ * static_cast<float>(y),
                               gridSize_ * static_cast<float>(z));
        float value = SphereTerm(position);
        bool impacted = false;
        for (const int32_t k : reaching) {
          const float w = impacts_[static_cast<size_t>(k)].impactPower;
          float r;
          if (WithinReach(position, impactCentres_[static_cast<size_t>(k)], w, r)) {
            impacted = true;
            value -= 1.0f - r / w;
          }
        }
        field.potentials[row + static_cast<size_t>(z)] = value;
        field.impacted[row + static_cast<size_t>(z)] = impacted ? 1 : 0;
      }
    }
  }
}

void UpdatePotentialJob::Run(ScalarField& field) {
  const size_t n = static_cast<size_t>(grid_.SampleCount());
  // Checked before Resize, which overwrites the field's grid and may move its storage, hiding that
  // this is not the field last written.
  if (field.size() != n || field.potentials.data() != lastField_ || n != lastFieldSize_ ||
      !SameBits(field.gridSize, gridSize_) || field.grid.nX != grid_.nX ||
      field.grid.nY != grid_.nY || field.grid.nZ != grid_.nZ)
    wholeField_ = true;
  field.Resize(grid_, gridSize_);
  if (wholeField_) changedWhole_ = true;
  if (n == 0) {
    dirtyCells_.clear();
    lastResampled_.clear();
    return;
  }
  if (wholeField_) {
    WriteSphere(field);
    // Every cell that holds impacts, whether or not it was new to the last build.
    for (int cell = 0; cell < buckets_.CellCount(); ++cell)
      if (!buckets_.Impacts(cell).empty()) MarkDirty(cell);
  }
  ParallelFor(static_cast<int64_t>(dirtyCells_.size()), 1, [this, &field](int64_t b, int64_t e) {
    for (int64_t i = b; i < e; ++i) ResampleCell(field, dirtyCells_[static_cast<size_t>(i)]);
  });
  lastResampled_.assign(dirtyCells_.begin(), dirtyCells_.end());
  // dirtyCells_ empties with every build, but changedCells_ gathers across builds until
  // TakeChanges; its own flags keep a cell changed by two builds listed once.
  if (!changedWhole_) {
    changedFlag_.resize(dirty_.size(), 0);
    for (const int cell : dirtyCells_) {
      if (changedFlag_[static_cast<size_t>(cell)]) continue;
      changedFlag_[static_cast<size_t>(cell)] = 1;
      changedCells_.push_back(cell);
    }
  }
  for (const int cell : dirtyCells_) dirty_[static_cast<size_t>(cell)] = 0;
  dirtyCells_.clear();
  wholeField_ = false;
  lastField_ = field.potentials.data();
  lastFieldSize_ = n;
}

std::vector<UpdatePotentialJob::SampleBox> UpdatePotentialJob::TakeChanges(bool& whole) {
  whole = changedWhole_;
  std::vector<SampleBox> boxes;
  const glm::ivec3 last(grid_.nX - 1, grid_.nY - 1, grid_.nZ - 1);
  for (const int cell : changedCells_) changedFlag_[static_cast<size_t>(cell)] = 0;
  std::vector<int> cells;
  cells.swap(changedCells_);
  changedWhole_ = false;
  if (whole) return boxes;
  for (const int cell : cells) {
    const glm::ivec3 lo = buckets_.CellCoords(cell) * kCellSamples;
    // Both corners are inclusive: a full cell runs from lo to lo + 3, and with 10 samples on an
    // axis the cell at 8 ends at 9.
    boxes.push_back(SampleBox{lo, glm::min(lo + (kCellSamples - 1), last)});
  }
  return boxes;
}

ScalarField UpdatePotentialJob::Run() {
  ScalarField field;
  wholeField_ = true;
  Run(field);
  return field;
}

ScalarField BuildScalarField(int nX, int nY, int nZ, float gridSize, Vector3 sphereCenter,
                             float sphereRadius, std::span<const Impact> impacts) {
  return UpdatePotentialJob(nX, nY, nZ, gridSize, sphereCenter, sphereRadius, impacts).Run();
}

// Resizing keeps the capacity of the caller's arrays, so repeated calls with one field and the
// same counts do not allocate them again.
void BuildScalarField(int nX, int nY, int nZ, float gridSize, Vector3 sphereCenter,
                      float sphereRadius, std::span<const Impact> impacts, ScalarField& field) {
  UpdatePotentialJob job(nX, nY, nZ, gridSize, sphereCenter, sphereRadius, impacts);
  job.Run(field);
}

}  // namespace valdrek
