#pragma once
// CarvableSurface: the deformable planet surface as the weapon progression knows it. The
// surface generator registers itself with the weapon-progression manager at its start step,
// and a hit that carves reaches it through this interface.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace valdrek {

class CarvableSurface : public Component {
 public:
  // Carves a chain of dents of `radius` from `start` along `direction`: one at the start, then
  // one every radius while the offset (summed in single precision) stays within
  // max(2 x depth - radius, 0), all with the current game time. Returns how many it made. A
  // radius of 0 or less carves nothing (the chain would never end, and a dent of power 0 has
  // no reach); a radius too small to move the offset in single precision carves the start once.
  virtual int Carve(Vector3 start, Vector3 direction, float radius, float depth) = 0;
};

}  // namespace valdrek
