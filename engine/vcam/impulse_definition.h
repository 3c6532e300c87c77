#pragma once
// ImpulseDefinition: the shape of one camera shake. The shake swings along the impulse's
// velocity at kBaseFrequency x frequencyGain swings per second; its size is the velocity's
// length x amplitudeGain x the envelope, which rises over attackTime, holds over sustainTime
// and falls to nothing over decayTime (seconds of game time).
namespace valdrek {

template <class T>
class TypeBuilder;

struct ImpulseEnvelope {
  float attackTime = 0;
  float sustainTime = 0.2f;
  float decayTime = 0.7f;

  float Duration() const;
  // 0 to 1 at `age` seconds since the impulse began; 0 before it and after its end.
  float Value(float age) const;

  static void Reflect(TypeBuilder<ImpulseEnvelope>& t);
};

struct ImpulseDefinition {
  static constexpr float kBaseFrequency = 10;

  float amplitudeGain = 1;
  float frequencyGain = 1;
  ImpulseEnvelope timeEnvelope;

  static void Reflect(TypeBuilder<ImpulseDefinition>& t);
};

}  // namespace valdrek
