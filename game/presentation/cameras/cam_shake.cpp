/*
 * Claims the scene-wide instance in Awake, finds the impulse source in Start and fires it on
 * request. Without a source a shake request does nothing.
 */
#include "game/presentation/cameras/cam_shake.h"

#include "engine//vcam/impulse_source.h"
#include "engine/content/registration.h"
#include "engine/core/game_object.h"

namespace valdrek {

void CamShake::Awake() {
  Instance.Claim(*this);
}

void CamShake::Start() {
  ShakeImpulseSource = GetComponent<ImpulseSource>();
}

void CamShake::shakeCam(float amplitudeGain) {
  ImpulseSource* source = ShakeImpulseSource.get();
  if (source == nullptr) return;
  // Both settings are written before the impulse is generated, on every call, so a changed
  // duration applies from the next shake.
  source->impulseDefinition.amplitudeGain = amplitudeGain;
  source->impulseDefinition.timeEnvelope.sustainTime = duration;
  source->GenerateImpulse();
}

void CamShake::Reflect(TypeBuilder<CamShake>& t) {
  t.Field("duration", &CamShake::duration).Method("shakeCam", &CamShake::shakeCam);
}

}  // namespace valdrek
