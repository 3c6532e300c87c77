/*
 * Runs a 2D ray through the 3D raycast and flattens the hit back to x and y.
 */
#include "engine/physics/physics_2d.h"

#include <cmath>

namespace valdrek {

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layer_mask) {
  RaycastHit2D out;
  RaycastHit hit;
  if (!Physics::Raycast(Vector3(origin, 0), Vector3(direction, 0), distance, layer_mask, hit))
    return out;
  out.point = Vector2(hit.point);
  const Vector2 n(hit.normal);
  const float length = glm::length(n);
  // A normal of (0.6, 0, 0.8) flattens to (0.6, 0) and is stretched back to (1, 0).
  out.normal = length > 1e-5f ? n / length : Vector2(0);
  out.distance = hit.distance;
  out.fraction = std::isfinite(distance) && distance > 0 ? hit.distance / distance : 0;
  out.collider = hit.collider;
  out.rigidbody = hit.rigidbody;
  out.transform = hit.transform;
  return out;
}

}  // namespace valdrek
