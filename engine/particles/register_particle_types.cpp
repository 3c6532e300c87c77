/*
 * Registers the particle component once per process; the function-local static makes later calls
 * do nothing.
 */
#include "engine/particles/register_particle_types.h"

#include "engine/content/registration.h"
#include "engine/particles/particle_system.h"

namespace valdrek {

void RegisterParticleTypes() {
  static const bool done = [] {
    RegisterComponent<ParticleSystem>("ParticleSystem");
    return true;
  }();
  (void)done;
}

}  // namespace valdrek
