#pragma once
// Sampling of the planet's scalar field: a sphere falling from 1 at its centre to 0 at its
// radius, minus one falloff term per impact. This is the body of the field component's
// parallel job; the component owns one job, its impact list and the sample array, and the
// job keeps its working storage from one build to the next.
#include <array>
#include <span>
#include <vector>

#include "game/planet/surface/impact.h"
#include "game/planet/surface/sample_grid.h"
#include "game/planet/surface/scalar_field_point.h"

namespace valdrek {

class UpdatePotentialJob {
 public:
  UpdatePotentialJob() = default;
  UpdatePotentialJob(int nX, int nY, int nZ, float gridSize, Vector3 sphereCenter,
                     float sphereRadius, std::span<const Impact> impacts) {
    Prepare(nX, nY, nZ, gridSize, sphereCenter, sphereRadius, impacts);
  }

  // Sets up a build. `impacts` are mesh-local, in the order added; the job keeps what it
  // needs of them.
  void Prepare(int nX, int nY, int nZ, float gridSize, Vector3 sphereCenter, float sphereRadius,
               std::span<const Impact> impacts);

  const SampleGrid& grid() const { return grid_; }
  // The sphere centre in grid space: sphereCenter + (nX, nY, nZ) * 0.5.
  Vector3 center() const { return center_; }
  float radius() const { return radius_; }

  // Field value at a grid-space position; `impacted` becomes true when an impact reaches it.
  // Walks the whole impact list.
  float GetPotential(Vector3 position, bool& impacted) const;
  // Sample i of the grid (linear index, z fastest).
  ScalarFieldPoint Execute(int i) const;
  // Every sample by linear index into `field` (resized, storage reused), computed on the
  // worker threads; returns when all are done. Each impact visits only the samples of its
  // own box, and every sample still takes its impacts in list order, so the values are
  // exactly those of GetPotential.
  void Run(std::vector<ScalarFieldPoint>& field) const;
  std::vector<ScalarFieldPoint> Run() const;

 private:
  // Range of sample indices on each axis that an impact may reach (empty when lo > hi).
  struct SampleBox {
    std::array<int, 3> lo{}, hi{};
  };
  float SphereTerm(Vector3 position) const;

  SampleGrid grid_;
  float gridSize_ = 1;
  Vector3 center_{0, 0, 0};
  float radius_ = 1;
  std::vector<Vector3> impactCentres_;  // grid space
  std::vector<float> impactPowers_;
  std::vector<SampleBox> impactBoxes_;
  std::vector<int32_t> reachingImpacts_;  // those that may reach some sample, in list order
};

// Builds the whole field at once: the component's BuildScalarField. The second form writes
// into `field`, reusing its storage (a fresh multi-megabyte array per rebuild costs more than
// sampling it).
std::vector<ScalarFieldPoint> BuildScalarField(int nX, int nY, int nZ, float gridSize,
                                               Vector3 sphereCenter, float sphereRadius,
                                               std::span<const Impact> impacts);
void BuildScalarField(int nX, int nY, int nZ, float gridSize, Vector3 sphereCenter,
                      float sphereRadius, std::span<const Impact> impacts,
                      std::vector<ScalarFieldPoint>& field);

}  // namespace valdrek
