/*
 * Impacts are stored in mesh-local space, and the job is given the full list on each build.
 */
#include "game/planet/surface/potential.h"

#include "engine/content/registration.h"

namespace valdrek {

void Potential::AddImpact(Impact impact, const Transform& meshTransform) {
  impact.impactPosition = meshTransform.InverseTransformPoint(impact.impactPosition);
  impacts.push_back(impact);
}

void Potential::BuildScalarField(int nX, int nY, int nZ, float gridSize) {
  // Prepare goes first: it works out which impacts are new, and Run samples by that.
  job_.Prepare(nX, nY, nZ, gridSize, sphereCenter, sphereRadius, impacts);
  job_.Run(scalarField);
}

void Potential::Reflect(TypeBuilder<Potential>& t) {
  t.Field("impacts", &Potential::impacts)
      .Field("sphereCenter", &Potential::sphereCenter)
      .Field("sphereRadius", &Potential::sphereRadius);
}

}  // namespace valdrek
