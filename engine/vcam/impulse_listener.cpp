/*
 * Exposes the listener's gain to reflection, the one setting it has.
 */
#include "engine/vcam/impulse_listener.h"

#include "engine/content/registration.h"

namespace valdrek {

void ImpulseListener::Reflect(TypeBuilder<ImpulseListener>& t) {
  t.Field("gain", &ImpulseListener::gain);
}

}  // namespace valdrek
