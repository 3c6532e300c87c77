#pragma once
// The carve chain: impacts of radius r from a start point along a direction, one at the
// start and then one every r while the offset (summed in single precision) stays within
// max(2 x depth - r, 0). The hit intake and the carving benches carve by this one rule.
#include "engine/core/math.h"

namespace valdrek {

class Setup;

// Hands the chain's impacts, all with the current game time, to the surface and returns
// how many it made. A radius of 0 or less carves nothing (the chain would never end, and
// an impact of power 0 has no reach); a radius too small to move the offset in single
// precision carves the start point once.
int AddImpactChain(Setup& surface, Vector3 start, Vector3 direction, float radius, float depth);

}  // namespace valdrek
