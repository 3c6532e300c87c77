#pragma once
// One sample of the planet's scalar field.
#include "engine/core/math.h"

namespace valdrek {

struct ScalarFieldPoint {
  Vector3 position{0, 0, 0};  // grid space
  float potential = 0;        // field value; never clamped, may be negative
  bool impacted = false;      // within the reach of at least one impact
};

}  // namespace valdrek
