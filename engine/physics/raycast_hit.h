#pragma once
// RaycastHit: where a ray met a collider.
#include "engine/core/math.h"

namespace valdrek {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vector3 point{0, 0, 0};   // world point of the hit
  Vector3 normal{0, 0, 0};  // unit surface normal there, facing the ray
  float distance = 0;       // from the ray's origin to the point
  Collider* collider = nullptr;
  // The rigid body the collider belongs to (on its object or an ancestor), else null.
  Rigidbody* rigidbody = nullptr;
  // The rigid body's transform when there is one, else the collider's own transform.
  Transform* transform = nullptr;
  int triangleIndex = -1;  // mesh colliders: the triangle hit, else -1
};

}  // namespace valdrek
