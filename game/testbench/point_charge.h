#pragma once
// PointCharge: a charge at a point, as one fluid ball carries it.
#include "engine/core/math.h"

namespace valdrek {

struct PointCharge {
  Vector3 position{0, 0, 0};
  float charge = 0;

  PointCharge() = default;
  PointCharge(Vector3 at, float amount) : position(at), charge(amount) {}
  bool operator==(const PointCharge&) const = default;
};

}  // namespace valdrek
