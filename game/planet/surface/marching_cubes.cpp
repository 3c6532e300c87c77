/*
 * Checks a sampled field against the grid counts of the setup, then prepares and schedules the
 * triangle job on it with the potential's impacts; a failed check is logged and schedules the job
 * on an empty field instead.
 */
#include "game/planet/surface/marching_cubes.h"

#include <string>

#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "game/planet/surface/potential.h"
#include "game/planet/surface/sample_grid.h"
#include "game/planet/surface/setup.h"

namespace valdrek {

void MarchingCubes::GetVerticesFromField(const ScalarField& scalarField, float thresholdValue) {
  static const std::vector<Impact> kNone;
  const std::vector<Impact>& impacts = potential ? potential->impacts : kNone;
  std::string fault;
  if (setup) {
    nX = setup->nX;
    nY = setup->nY;
    nZ = setup->nZ;
    const int samples = SampleGrid{nX, nY, nZ}.SampleCount();
    // The size alone could match a grid with its axes swapped, such as 10 x 20 x 30 against 30 x
    // 20 x 10, so the counts are compared per axis too.
    if (scalarField.size() != static_cast<size_t>(samples) || scalarField.grid.nX != nX ||
        scalarField.grid.nY != nY || scalarField.grid.nZ != nZ) {
      fault = "a field of " + std::to_string(scalarField.size()) +
              " samples does not fit its setup's " + std::to_string(nX) + " x " +
              std::to_string(nY) + " x " + std::to_string(nZ) + " grid";
    }
  } else {
    fault = "no setup set, so the grid counts are unknown";
  }
  if (!fault.empty()) {
    // Wrong wiring in the scene data: an empty run, so the rebuild gets no triangles
    // instead of reading past the field.
    Debug::LogError("MarchingCubes on '" + gameObject().name() + "': " + fault + "; no triangles");
    // Static because the job runs on after this call returns and the field must outlive it.
    static const ScalarField kEmpty;
    triangleListModificationJob.Prepare(kEmpty, impacts, thresholdValue);
  } else {
    triangleListModificationJob.Prepare(scalarField, impacts, thresholdValue);
  }
  triangleListModificationJob.Schedule();
}

void MarchingCubes::Reflect(TypeBuilder<MarchingCubes>& t) {
  t.Field("setup", &MarchingCubes::setup).Field("potential", &MarchingCubes::potential);
}

}  // namespace valdrek
