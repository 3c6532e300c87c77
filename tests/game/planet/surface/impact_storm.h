#pragma once
// Seeded sets of many overlapping impacts for the comparisons against the plain loops.
#include <cstdint>
#include <vector>

#include "game/planet/surface/impact.h"

namespace valdrek::testing_support {

// `count` impacts for a grid of n samples per axis (spacing 1): most on a sphere of
// `surfaceRadius` round the mesh origin, some far outside the sphere, some at the grid's edges
// and corners, some beyond it, a few with odd powers (0, negative) and times (0, negative). Times
// grow with the index, with repeats.
std::vector<Impact> ImpactStorm(uint32_t seed, int count, int n, float surfaceRadius);

}  // namespace valdrek::testing_support
