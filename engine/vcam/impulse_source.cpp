/*
 * Passes a source's definition and a velocity to the engine's ImpulseService, which runs the shake
 * from there. GenerateImpulse is also reflected as a method, so it can be reached by name.
 */
#include "engine/vcam/impulse_source.h"

#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/vcam/impulse_service.h"

namespace valdrek {

void ImpulseSource::GenerateImpulse() {
  GenerateImpulseWithVelocity(defaultVelocity);
}

void ImpulseSource::GenerateImpulseWithVelocity(Vector3 velocity) {
  engine().Get<ImpulseService>().Add(impulseDefinition, velocity);
}

void ImpulseSource::Reflect(TypeBuilder<ImpulseSource>& t) {
  t.Field("impulseDefinition", &ImpulseSource::impulseDefinition)
      .Field("defaultVelocity", &ImpulseSource::defaultVelocity)
      .Method("GenerateImpulse", &ImpulseSource::GenerateImpulse)
      .Validate([](const ImpulseSource& s) {
        // Zero times pass. A decayTime of -0.1 is reported here, though ImpulseEnvelope itself
        // would count it as 0.
        const ImpulseEnvelope& e = s.impulseDefinition.timeEnvelope;
        return e.attackTime < 0 || e.sustainTime < 0 || e.decayTime < 0
                   ? std::string("impulse envelope times must not be negative")
                   : std::string();
      });
}

}  // namespace valdrek
