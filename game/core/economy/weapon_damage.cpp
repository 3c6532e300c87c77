/*
 * Exposes the four dent settings by name, so that a WeaponData asset can hold them as its nested
 * weaponDamages field.
 */
#include "game/core/economy/weapon_damage.h"

#include "engine/content/registration.h"

namespace valdrek {

void WeaponDamage::Reflect(TypeBuilder<WeaponDamage>& t) {
  t.Field("Damage_Radius", &WeaponDamage::Damage_Radius)
      .Field("Damage_Depth", &WeaponDamage::Damage_Depth)
      .Field("ToAdd_Radius", &WeaponDamage::ToAdd_Radius)
      .Field("ToAdd_depth", &WeaponDamage::ToAdd_depth);
}

}  // namespace valdrek
