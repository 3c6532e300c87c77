#pragma once
// MarchingCubes: the polygoniser component. Schedules the triangle job over the sampled
// field and leaves it running; the surface generator waits for it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/planet/surface/scalar_field.h"
#include "game/planet/surface/update_triangle_list_job.h"

namespace valdrek {

class Potential;
class Setup;
template <class T>
class TypeBuilder;

class MarchingCubes : public Component {
 public:
  MarchingCubes() = default;
  // A copy shares the wiring, not a running job.
  MarchingCubes(const MarchingCubes& other)
      : Component(other),
        setup(other.setup),
        potential(other.potential),
        nX(other.nX),
        nY(other.nY),
        nZ(other.nZ) {}

  Ref<Setup> setup;
  Ref<Potential> potential;
  int nX = 0, nY = 0, nZ = 0;
  UpdateTriangleListJob triangleListModificationJob;

  // The field must stay alive and unchanged until the job is completed.
  void GetVerticesFromField(const ScalarField& scalarField, float thresholdValue);
  // Waits for the job (the handle of the current rebuild).
  void CompleteJob() { triangleListModificationJob.Complete(); }

  static void Reflect(TypeBuilder<MarchingCubes>& t);
};

}  // namespace valdrek
