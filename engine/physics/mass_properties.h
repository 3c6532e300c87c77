#pragma once
// MassProperties: how a body's inertia and damping follow from its shapes and settings
// (physics internals only).
#include <LinearMath/btVector3.h>

class btCompoundShape;

namespace valdrek {

struct MassProperties {
  // Diagonal inertia of the compound's children as solid pieces sharing `mass` by
  // volume, about the body's origin: balls exactly, other shapes as the box around them
  // in the body's axes. A body without children counts as a unit ball.
  static btVector3 Inertia(const btCompoundShape& compound, float mass);
  // The per-second damping factor d for which Bullet's (1 - d)^dt per step equals the
  // drag rule 1 / (1 + drag x dt).
  static float Damping(float drag, float dt);
};

}  // namespace valdrek
