#pragma once
// UI_JumpToTarget: the icon fly-in. Scatters from its spawn point, then jumps to the
// counter and goes back to its pool.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace valdrek {

class UI_JumpToTarget : public Component {
 public:
  void JumpToTarget(Vector3 target);

 private:
  void doDespawn();
};

}  // namespace valdrek
