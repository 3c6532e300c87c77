/*
 * Sums one enveloped sine wave per running impulse. Add stores a copy of the definition, so later
 * edits at the source don't alter a running shake, and DisplacementAt drops ended impulses before
 * it sums.
 */
#include "engine/vcam/impulse_service.h"

#include <cmath>
#include <numbers>

namespace valdrek {

void ImpulseService::Add(const ImpulseDefinition& definition, Vector3 velocity) {
  impulses_.push_back({definition, velocity, engine().clock().timeAsDouble()});
}

Vector3 ImpulseService::DisplacementAt(double now) {
  Vector3 sum{0, 0, 0};
  std::erase_if(impulses_, [now](const Impulse& i) {
    return now - i.start >= i.definition.timeEnvelope.Duration();
  });
  for (const Impulse& i : impulses_) {
    const float age = static_cast<float>(now - i.start);
    const float frequency = ImpulseDefinition::kBaseFrequency * i.definition.frequencyGain;
    // Starts at zero, so a new impulse makes no jump; at 10 swings per second the first crest
    // comes at 0.025 s.
    const float wave = std::sin(2 * std::numbers::pi_v<float> * frequency * age);
    sum += i.velocity * (i.definition.amplitudeGain * i.definition.timeEnvelope.Value(age) * wave);
  }
  return sum;
}

}  // namespace valdrek
