/*
 * Turns one hit into a row of equal impacts, fed one by one to the surface's AddImpact.
 */
#include "game/planet/surface/impact_chain.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "game/planet/surface/impact.h"
#include "game/planet/surface/setup.h"

namespace valdrek {

int AddImpactChain(Setup& surface, Vector3 start, Vector3 direction, float radius, float depth) {
  // Written as a negation so that NaN also returns here.
  if (!(radius > 0)) return 0;
  const float now = Time::time();
  const float bound = std::max(2.0f * depth - radius, 0.0f);
  if (bound + radius == bound) {
    surface.AddImpact(Impact(start, radius, now));
    return 1;
  }
  int count = 0;
  // Radius 1 and depth 2 give bound 3, so offsets 0, 1, 2, 3: four impacts.
  for (float offset = 0; offset <= bound; offset += radius) {
    surface.AddImpact(Impact(start + direction * offset, radius, now));
    ++count;
  }
  return count;
}

}  // namespace valdrek
