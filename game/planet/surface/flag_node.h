#pragma once
// One grid corner as the marching-cubes job sees it.
#include "engine/core/math.h"

namespace valdrek {

struct flagNode {
  bool flag = false;          // value strictly above the threshold: the corner is inside the solid
  Vector3 position{0, 0, 0};  // mesh-local
  float fieldValue = 0;
  bool impacted = false;
};

}  // namespace valdrek
