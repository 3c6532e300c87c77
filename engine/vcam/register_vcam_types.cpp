#include "engine/vcam/register_vcam_types.h"

#include "engine/content/registration.h"
#include "engine/vcam/impulse_listener.h"
#include "engine/vcam/impulse_source.h"
#include "engine/vcam/virtual_camera.h"

namespace valdrek {

void RegisterVcamTypes() {
  static const bool done = [] {
    RegisterRecord<LensSettings>("LensSettings").Field("fieldOfView", &LensSettings::fieldOfView);
    RegisterComponent<VirtualCamera>("VirtualCamera").Field("lens", &VirtualCamera::lens);
    RegisterRecord<ImpulseEnvelope>("ImpulseEnvelope")
        .Field("attackTime", &ImpulseEnvelope::attackTime)
        .Field("sustainTime", &ImpulseEnvelope::sustainTime)
        .Field("decayTime", &ImpulseEnvelope::decayTime);
    RegisterRecord<ImpulseDefinition>("ImpulseDefinition")
        .Field("amplitudeGain", &ImpulseDefinition::amplitudeGain)
        .Field("frequencyGain", &ImpulseDefinition::frequencyGain)
        .Field("timeEnvelope", &ImpulseDefinition::timeEnvelope);
    RegisterComponent<ImpulseSource>("ImpulseSource")
        .Field("impulseDefinition", &ImpulseSource::impulseDefinition)
        .Field("defaultVelocity", &ImpulseSource::defaultVelocity)
        .Method("GenerateImpulse", &ImpulseSource::GenerateImpulse)
        .Validate([](const ImpulseSource& s) {
          const ImpulseEnvelope& e = s.impulseDefinition.timeEnvelope;
          return e.attackTime < 0 || e.sustainTime < 0 || e.decayTime < 0
                     ? std::string("impulse envelope times must not be negative")
                     : std::string();
        });
    RegisterComponent<ImpulseListener>("ImpulseListener").Field("gain", &ImpulseListener::gain);
    return true;
  }();
  (void)done;
}

}  // namespace valdrek
