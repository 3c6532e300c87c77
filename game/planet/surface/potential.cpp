#include "game/planet/surface/potential.h"

#include "game/planet/surface/update_potential_job.h"

namespace valdrek {

void Potential::AddImpact(Impact impact, const Transform& meshTransform) {
  impact.impactPosition = meshTransform.InverseTransformPoint(impact.impactPosition);
  impacts.push_back(impact);
}

void Potential::BuildScalarField(int nX, int nY, int nZ, float gridSize) {
  // Writing into the kept array spares a large allocation (and its page faults) per build;
  // every sample is written anew.
  ::valdrek::BuildScalarField(nX, nY, nZ, gridSize, sphereCenter, sphereRadius, impacts,
                              scalarField);
}

}  // namespace valdrek
