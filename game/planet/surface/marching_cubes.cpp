#include "game/planet/surface/marching_cubes.h"

#include "game/planet/surface/potential.h"
#include "game/planet/surface/setup.h"

namespace valdrek {

void MarchingCubes::GetVerticesFromField(const std::vector<ScalarFieldPoint>& scalarField, float thresholdValue) {
  if (setup) {
    nX = setup->nX;
    nY = setup->nY;
    nZ = setup->nZ;
  }
  static const std::vector<Impact> kNone;
  const std::vector<Impact>& impacts = potential ? potential->impacts : kNone;
  triangleListModificationJob.Prepare(scalarField, nX, nY, nZ, impacts, thresholdValue);
  triangleListModificationJob.Schedule();
}

}  // namespace valdrek
