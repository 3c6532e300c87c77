#pragma once
// Ray: a half line from `origin` along the unit vector `direction`.
#include "engine/core/math.h"

namespace valdrek {

struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};

  Ray() = default;
  // The direction is normalised here (a zero direction stays zero and hits nothing).
  Ray(Vector3 ray_origin, Vector3 ray_direction)
      : origin(ray_origin), direction(math::Normalized(ray_direction)) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace valdrek
