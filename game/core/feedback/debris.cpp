/*
 * Registers the delayed return to the pool under its method name.
 */
#include "game/core/feedback/debris.h"

#include "engine/content/registration.h"

namespace valdrek {

void Debris::Reflect(TypeBuilder<Debris>& t) {
  t.Method("DelayedDespawn", &Debris::DelayedDespawn);
}

}  // namespace valdrek
