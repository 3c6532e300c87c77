/*
 * Reflect hands the type builder each float of a voice under a name equal to its member's.
 */
#include "game/weapons/weapon_voice.h"

#include "engine/content/registration.h"

namespace valdrek {

void WeaponVoice::Reflect(TypeBuilder<WeaponVoice>& t) {
  t.Field("pitchFrom", &WeaponVoice::pitchFrom)
      .Field("volumeFrom", &WeaponVoice::volumeFrom)
      .Field("minDistance", &WeaponVoice::minDistance);
}

}  // namespace valdrek
