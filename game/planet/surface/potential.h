#pragma once
// Potential: the impacts made on the surface and the sampled scalar field.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "game/planet/surface/impact.h"
#include "game/planet/surface/scalar_field.h"
#include "game/planet/surface/update_potential_job.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class Potential : public Component {
 public:
  // Every impact ever added, in mesh-local space, in the order added.
  std::vector<Impact> impacts;
  // The samples of the last build: potentials and impacted flags, positions implicit.
  ScalarField scalarField;
  Vector3 sphereCenter{0, 0, 0};
  float sphereRadius = 15;

  // Stores the impact with its position taken into the mesh object's local space.
  void AddImpact(Impact impact, const Transform& meshTransform);
  // Samples the field for the current impacts into scalarField; blocks until done. Only the
  // samples that impacts added since the last build reach are computed again, so scalarField
  // must hold what the last build wrote (a field of another size is built whole).
  void BuildScalarField(int nX, int nY, int nZ, float gridSize);

  // The field job, which keeps the impacts bucketed from one build to the next.
  const UpdatePotentialJob& potentialJob() const { return job_; }
  // What the builds since the last call changed (see UpdatePotentialJob::TakeChanges).
  std::vector<UpdatePotentialJob::SampleBox> TakeFieldChanges(bool& whole) {
    return job_.TakeChanges(whole);
  }

  static void Reflect(TypeBuilder<Potential>& t);

 private:
  UpdatePotentialJob job_;
};

}  // namespace valdrek
