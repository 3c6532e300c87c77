#pragma once
// Physics2D: rays in the x-y plane for the beams' fallback cast. There are no 2D
// colliders: a 2D ray is the 3D ray in the plane z = 0, from (origin, 0) along
// (direction, 0), tested against the ordinary colliders like Physics::Raycast.
#include "engine/physics/physics.h"

namespace valdrek {

struct RaycastHit2D {
  Vector2 point{0, 0};   // x and y of the hit (its z is 0)
  Vector2 normal{0, 0};  // x and y of the surface normal, normalised (zero when the
                         // normal points along z)
  float distance = 0;    // from the origin to the point
  float fraction = 0;    // distance / the ray's length (0 for an endless ray)
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;
  explicit operator bool() const { return collider != nullptr; }
};

struct Physics2D {
  // The nearest hit within `distance`; an empty hit (false) when there is none.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                              float distance = Physics::kInfinity,
                              int layer_mask = Physics::kAllLayers);
};

}  // namespace valdrek
