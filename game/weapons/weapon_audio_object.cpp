/*
 * Sends a pooled sound back once it is over. startChecking arms the watch after playback has
 * begun, LateUpdate polls the source and the owner, and Despawn disarms the watch and returns the
 * object.
 */
#include "game/weapons/weapon_audio_object.h"

#include "engine/audio/audio_source.h"
#include "engine/content/registration.h"
#include "engine/core/game_object.h"
#include "engine/pool/template_pool.h"

namespace valdrek {

void WeaponAudioObject::Reflect(TypeBuilder<WeaponAudioObject>& t) {
  t.Field("audioSource", &WeaponAudioObject::audioSource)
      .Method("Despawn", &WeaponAudioObject::Despawn);
}

void WeaponAudioObject::startChecking(GameObject* _loopT) {
  loopT = _loopT;
  isChecking = true;
}

void WeaponAudioObject::Despawn() {
  // Disarmed first, so later frames don't ask for another return during the 0.01 delay.
  isChecking = false;
  TemplatePool::Despawn(gameObject(), 0.01f);
}

void WeaponAudioObject::LateUpdate() {
  if (!isChecking) return;
  if (!audioSource || !audioSource->isPlaying()) Despawn();
  // A destroyed owner counts as none: the loop then lasts until its source stops.
  if (GameObject* owner = loopT.get(); owner != nullptr && !owner->activeSelf()) Despawn();
}

}  // namespace valdrek
