/*
 * Collects impacts in mesh-local space, then has the job prepare from the full list before it runs
 * and fills the field.
 */
#include "game/planet/surface/potential.h"

namespace valdrek {

void Potential::AddImpact(Impact impact, const Transform& meshTransform) {
  impact.impactPosition = meshTransform.InverseTransformPoint(impact.impactPosition);
  impacts.push_back(impact);
}

void Potential::BuildScalarField(int nX, int nY, int nZ, float gridSize) {
  job_.Prepare(nX, nY, nZ, gridSize, sphereCenter, sphereRadius, impacts);
  job_.Run(scalarField);
}

}  // namespace valdrek
