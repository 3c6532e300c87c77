/*
 * Turns an object toward a point each frame, at once or by a limited angle.
 */
#include "engine/aim/aim_turret.h"

#include <algorithm>
#include <cmath>

#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace valdrek {

void AimTurret::Update() {
  Transform& t = transform();
  const Vector3 to = target - t.position();
  if (glm::dot(to, to) < 1e-12f) return;
  const Quaternion want = math::LookRotation(to);
  if (turnSpeed <= 0) {
    t.set_rotation(want);
    return;
  }
  const Quaternion now = t.rotation();
  // q and -q are the same rotation, hence abs; min keeps rounding from pushing acos out of its
  // domain.
  const float d = std::min(1.0f, std::abs(glm::dot(now, want)));
  const float angle = glm::degrees(2.0f * std::acos(d));
  if (angle < 1e-4f) return;
  const float step = turnSpeed * Time::deltaTime();
  // At 90 degrees per second, a 0.02 s frame allows 1.8 degrees; with 18 left the fraction is 0.1.
  // The cap at 1 prevents overshoot.
  t.set_rotation(glm::slerp(now, want, std::min(1.0f, step / angle)));
}

void AimTurret::Reflect(TypeBuilder<AimTurret>& t) {
  t.Field("target", &AimTurret::target).Field("turnSpeed", &AimTurret::turnSpeed);
}

}  // namespace valdrek
