/*
 * Turns a held mouse button into carving: the pointer's screen position becomes a ray, the ray's
 * hit becomes a point and a direction, and both go to the surface generator with the two weapon
 * ranges.
 */
#include "game/testbench/impact_creator.h"

#include "engine/content/registration.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/planet/surface/setup.h"

namespace valdrek {

void ImpactCreator::Update() {
  // The button is tested first, so a missing reference is reported only once someone tries to
  // carve.
  if (!Input::GetMouseButton(0)) return;
  if (!mainCamera) return (void)fault_.Report(*this, "ImpactCreator", "no mainCamera; no carving");
  if (!meshGenerator)
    return (void)fault_.Report(*this, "ImpactCreator", "no meshGenerator; no carving");
  RaycastHit hit;
  if (!Physics::Raycast(mainCamera->ScreenPointToRay(Input::mousePosition()), hit,
                        Physics::kInfinity, Physics::kDefaultRaycastLayers))
    return;
  // The direction runs from the camera's position to the hit, at unit length: a camera at (0, 0,
  // 0) and a hit at (0, 0, 10) give (0, 0, 1).
  const Vector3 direction = math::Normalized(hit.point - mainCamera->transform().position());
  meshGenerator->Carve(hit.point, direction, weaponDamageRange, weaponDepthRange);
}

void ImpactCreator::Reflect(TypeBuilder<ImpactCreator>& t) {
  t.Field("mainCamera", &ImpactCreator::mainCamera)
      .Field("meshGenerator", &ImpactCreator::meshGenerator)
      .Field("weaponDamageRange", &ImpactCreator::weaponDamageRange)
      .Field("weaponDepthRange", &ImpactCreator::weaponDepthRange);
}

}  // namespace valdrek
