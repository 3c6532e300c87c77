#pragma once
// Sampling of the planet's scalar field: a sphere falling from 1 at its centre to 0 at its
// radius, minus one falloff term per impact. This is the body of the field component's
// parallel job. The component owns one job for its whole life, and the job keeps what it
// learnt of the impacts: each impact is bucketed once, into the cells of samples it can
// reach, when it first comes to a build; a later build resamples only the cells that new
// impacts reach and leaves every other sample as the last build wrote it.
#include <cstdint>
#include <span>
#include <vector>

#include "game/planet/surface/impact.h"
#include "game/planet/surface/impact_buckets.h"
#include "game/planet/surface/sample_grid.h"
#include "game/planet/surface/scalar_field.h"
#include "game/planet/surface/scalar_field_point.h"

namespace valdrek {

class UpdatePotentialJob {
 public:
  UpdatePotentialJob() = default;
  UpdatePotentialJob(int nX, int nY, int nZ, float gridSize, Vector3 sphereCenter,
                     float sphereRadius, std::span<const Impact> impacts) {
    Prepare(nX, nY, nZ, gridSize, sphereCenter, sphereRadius, impacts);
  }

  // Sets up a build. `impacts` are mesh-local, in the order added: the impacts beyond those
  // of the last build are bucketed now. Other settings, or a list that is not the last one
  // extended, start the job over.
  void Prepare(int nX, int nY, int nZ, float gridSize, Vector3 sphereCenter, float sphereRadius,
               std::span<const Impact> impacts);

  const SampleGrid& grid() const { return grid_; }
  int nX() const { return grid_.nX; }
  int nY() const { return grid_.nY; }
  int nZ() const { return grid_.nZ; }
  float gridSize() const { return gridSize_; }
  // The job's copy of the impact list.
  const std::vector<Impact>& impacts() const { return impacts_; }
  // The sphere centre in grid space: sphereCenter + (nX, nY, nZ) * 0.5.
  Vector3 center() const { return center_; }
  float radius() const { return radius_; }
  glm::ivec3 GetCoordsFromLinear(int index) const { return grid_.GetCoordsFromLinear(index); }

  // Field value at a grid-space position; `impacted` becomes true when an impact reaches it.
  // Walks the whole impact list; an impact whose power is not above 0 is skipped.
  float GetPotential(Vector3 position, bool& impacted) const;
  // Sample i of the grid (linear index, z fastest).
  ScalarFieldPoint Execute(int i) const;
  // Every sample by linear index into `field`, on the worker threads; returns when all are
  // done. When `field` is the array of this job's last build (same storage and size), only
  // the cells that the new impacts reach are written; otherwise every sample is. Each sample
  // takes its impacts in list order, so the values are exactly those of GetPotential.
  void Run(ScalarField& field);
  ScalarField Run();

  // Bytes the job holds.
  size_t Bytes() const {
    return impacts_.capacity() * sizeof(Impact) + impactCentres_.capacity() * sizeof(Vector3) +
           buckets_.Bytes() + dirty_.capacity() + dirtyCells_.capacity() * sizeof(int) +
           lastResampled_.capacity() * sizeof(int) + changedFlag_.capacity() +
           changedCells_.capacity() * sizeof(int);
  }
  // Bucket cells resampled by the last Run (all cells that hold impacts after a start over).
  int CellsResampledLastRun() const { return static_cast<int>(lastResampled_.size()); }
  // What the Runs since the last call changed: every sample (`whole` set), or only those of
  // the returned boxes of samples (each [lo, hi], inclusive). For whoever reads the field and
  // wants to redo only what changed.
  struct SampleBox {
    glm::ivec3 lo, hi;
  };
  std::vector<SampleBox> TakeChanges(bool& whole);

 private:
  void StartOver();
  void MarkDirty(int cell);
  float SphereTerm(Vector3 position) const;
  void WriteSphere(ScalarField& field) const;
  void ResampleCell(ScalarField& field, int cell) const;

  SampleGrid grid_;
  float gridSize_ = 1;
  Vector3 sphereCenter_{0, 0, 0};
  Vector3 center_{0, 0, 0};
  float radius_ = 1;
  std::vector<Impact> impacts_;
  std::vector<Vector3> impactCentres_;  // grid space
  ImpactBuckets buckets_;
  std::vector<uint8_t> dirty_;  // per cell
  std::vector<int> dirtyCells_;
  bool wholeField_ = true;  // the next Run writes every sample
  const float* lastField_ = nullptr;
  size_t lastFieldSize_ = 0;
  std::vector<int> lastResampled_;
  // Changes not yet taken.
  bool changedWhole_ = true;
  std::vector<uint8_t> changedFlag_;  // per cell
  std::vector<int> changedCells_;
};

// Builds the whole field at once with a fresh job. The second form writes into `field`.
ScalarField BuildScalarField(int nX, int nY, int nZ, float gridSize, Vector3 sphereCenter,
                             float sphereRadius, std::span<const Impact> impacts);
void BuildScalarField(int nX, int nY, int nZ, float gridSize, Vector3 sphereCenter,
                      float sphereRadius, std::span<const Impact> impacts, ScalarField& field);

}  // namespace valdrek
