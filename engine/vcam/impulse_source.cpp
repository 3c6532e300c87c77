/*
 * Passes impulses to the engine's ImpulseService, which stamps the start time and keeps its own
 * copy of the definition.
 */
#include "engine/vcam/impulse_source.h"

#include "engine/core/engine.h"
#include "engine/vcam/impulse_service.h"

namespace valdrek {

void ImpulseSource::GenerateImpulse() {
  GenerateImpulseWithVelocity(defaultVelocity);
}

void ImpulseSource::GenerateImpulseWithVelocity(Vector3 velocity) {
  engine().Get<ImpulseService>().Add(impulseDefinition, velocity);
}

}  // namespace valdrek
