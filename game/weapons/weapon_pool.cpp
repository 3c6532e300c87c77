/*
 * Registers the pools, impact offsets and fire rates under their field names and checks the rates.
 * The check goes through the weapon table instead of naming the rate fields, so a repeating type
 * added there is covered without a change to the check; its new fields still have to be registered
 * here.
 */
#include "game/weapons/weapon_pool.h"

#include <string>

#include "engine/content/registration.h"
#include "game/weapons/weapon_table.h"

namespace valdrek {

void WeaponPool::Reflect(TypeBuilder<WeaponPool>& t) {
  using P = WeaponPool;
  t.Field("vulcanProjectile", &P::vulcanProjectile)
      .Field("vulcanMuzzle", &P::vulcanMuzzle)
      .Field("vulcanImpact", &P::vulcanImpact)
      .Field("vulcanOffset", &P::vulcanOffset)
      .Field("VulcanFireRate", &P::VulcanFireRate)
      .Field("soloGunProjectile", &P::soloGunProjectile)
      .Field("soloGunMuzzle", &P::soloGunMuzzle)
      .Field("soloGunImpact", &P::soloGunImpact)
      .Field("soloGunOffset", &P::soloGunOffset)
      .Field("soloGunFireRate", &P::soloGunFireRate)
      .Field("sniperBeam", &P::sniperBeam)
      .Field("sniperMuzzle", &P::sniperMuzzle)
      .Field("sniperImpact", &P::sniperImpact)
      .Field("sniperOffset", &P::sniperOffset)
      .Field("sniperFireRate", &P::sniperFireRate)
      .Field("shotGunProjectile", &P::shotGunProjectile)
      .Field("shotGunMuzzle", &P::shotGunMuzzle)
      .Field("shotGunFireRate", &P::shotGunFireRate)
      .Field("seekerProjectile", &P::seekerProjectile)
      .Field("seekerMuzzle", &P::seekerMuzzle)
      .Field("seekerImpact", &P::seekerImpact)
      .Field("seekerOffset", &P::seekerOffset)
      .Field("seekerFireRate", &P::seekerFireRate)
      .Field("railgunBeam", &P::railgunBeam)
      .Field("railgunMuzzle", &P::railgunMuzzle)
      .Field("railgunImpact", &P::railgunImpact)
      .Field("railgunOffset", &P::railgunOffset)
      .Field("railgunFireRate", &P::railgunFireRate)
      .Field("plasmagunProjectile", &P::plasmagunProjectile)
      .Field("plasmagunMuzzle", &P::plasmagunMuzzle)
      .Field("plasmagunImpact", &P::plasmagunImpact)
      .Field("plasmagunFireRate", &P::plasmagunFireRate)
      .Field("plasmaBeam", &P::plasmaBeam)
      .Field("plasmaOffset", &P::plasmaOffset)
      .Field("plasmaBeamHeavy", &P::plasmaBeamHeavy)
      .Field("lightningGunBeam", &P::lightningGunBeam)
      .Field("flameRed", &P::flameRed)
      .Field("laserImpulseProjectile", &P::laserImpulseProjectile)
      .Field("laserImpulseMuzzle", &P::laserImpulseMuzzle)
      .Field("laserImpulseImpact", &P::laserImpulseImpact)
      .Field("laserImpulseOffset", &P::laserImpulseOffset)
      .Field("laserImpulseFireRate", &P::laserImpulseFireRate)
      // A rate of 0 would fire in every frame: a designer's slip, not a weapon.
      .Validate([](const WeaponPool& p) -> std::string {
        // The table holds one row for each value below kWeaponTypeCount, so KindOf cannot return
        // null in this loop and its result is used without a test.
        for (int i = 0; i < kWeaponTypeCount; ++i) {
          const WeaponKind& k = *KindOf(static_cast<WeaponType>(i));
          // The row holds a pointer to a member, which is read from the pool being checked.
          // Continuous types have no rate and are passed over. Writing the test as not above 0
          // also catches a NaN, which a plain "at or below 0" would let through. The first bad
          // rate ends the check: on a pool with only its default values Vulcan passes at 0.07,
          // then SoloGun at 0 gives the message.
          if (k.fireRate != nullptr && !(p.*k.fireRate > 0))
            return std::string("the ") + k.name + " fire rate must be above 0 seconds";
        }
        return "";
      });
}

}  // namespace valdrek
