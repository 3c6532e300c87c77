#pragma once
// Collision: what a component learns in OnCollisionEnter about the other side of a
// contact that just began.
#include <vector>

#include "engine/core/math.h"

namespace valdrek {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point{0, 0, 0};
  // Unit normal pointing from the other collider toward this one.
  Vector3 normal{0, 0, 0};
  float separation = 0;  // negative when the two overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  // The other side's object: its rigid body's object when it has one, else the
  // collider's object.
  GameObject* gameObject = nullptr;
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's rigid body, or null
  Transform* transform = nullptr;  // the transform of `gameObject`
  std::vector<ContactPoint> contacts;
};

}  // namespace valdrek
