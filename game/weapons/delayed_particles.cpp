/*
 * Stops each system in `particles`, clearing its live particles unless it is also listed in
 * `delayed`.
 */
#include "game/weapons/delayed_particles.h"

#include <algorithm>

#include "engine/particles/particle_system.h"

namespace valdrek {

void StopParticlesAfterHit(const std::vector<Ref<ParticleSystem>>& particles,
                           const std::vector<Ref<ParticleSystem>>& delayed) {
  if (particles.empty() || delayed.empty()) return;
  for (const Ref<ParticleSystem>& ref : particles) {
    ParticleSystem* ps = ref.get();
    if (ps == nullptr) continue;
    // Matched by object identity. With particles {A, B} and delayed {B, C}, A is stopped and
    // cleared, B is stopped and fades, and C is not touched.
    const bool fades = std::any_of(delayed.begin(), delayed.end(),
                                   [ps](const Ref<ParticleSystem>& d) { return d.get() == ps; });
    ps->Stop(!fades);
  }
}

}  // namespace valdrek
