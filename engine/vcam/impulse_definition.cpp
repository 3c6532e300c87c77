/*
 * Computes the strength of a shake over its age and exposes the shake's settings to reflection.
 */
#include "engine/vcam/impulse_definition.h"

#include <algorithm>

#include "engine/content/registration.h"

namespace valdrek {

float ImpulseEnvelope::Duration() const {
  return std::max(attackTime, 0.0f) + std::max(sustainTime, 0.0f) + std::max(decayTime, 0.0f);
}

// The strict comparisons also guard the divisions: a zero attack or decay never reaches its own.
// With the default times (0, 0.2, 0.7), age 0.1 gives 1 and age 0.55 gives 1 - 0.35 / 0.7 = 0.5.
float ImpulseEnvelope::Value(float age) const {
  const float attack = std::max(attackTime, 0.0f);
  const float sustain = std::max(sustainTime, 0.0f);
  const float decay = std::max(decayTime, 0.0f);
  if (age < 0 || age >= attack + sustain + decay) return 0;
  if (age < attack) return age / attack;
  if (age < attack + sustain) return 1;
  return 1 - (age - attack - sustain) / decay;
}

void ImpulseEnvelope::Reflect(TypeBuilder<ImpulseEnvelope>& t) {
  t.Field("attackTime", &ImpulseEnvelope::attackTime)
      .Field("sustainTime", &ImpulseEnvelope::sustainTime)
      .Field("decayTime", &ImpulseEnvelope::decayTime);
}

void ImpulseDefinition::Reflect(TypeBuilder<ImpulseDefinition>& t) {
  t.Field("amplitudeGain", &ImpulseDefinition::amplitudeGain)
      .Field("frequencyGain", &ImpulseDefinition::frequencyGain)
      .Field("timeEnvelope", &ImpulseDefinition::timeEnvelope);
}

}  // namespace valdrek
