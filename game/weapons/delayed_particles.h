#pragma once
// The particle stop of a shot or missile that has hit: every system stops emitting, and those
// not listed as delayed also lose their live particles, so they vanish at once while the
// delayed ones fade out.
#include <vector>

#include "engine/core/ref.h"

namespace valdrek {

class ParticleSystem;

// Nothing when either list is empty. Each system stops alone, not its children.
void StopParticlesAfterHit(const std::vector<Ref<ParticleSystem>>& particles,
                           const std::vector<Ref<ParticleSystem>>& delayed);

}  // namespace valdrek
