/*
 * Exposes the weapon level by name, so the manager's list can be filled from content.
 */
#include "game/core/economy/weapon_data_list.h"

#include "engine/content/registration.h"

namespace valdrek {

void WeaponDataList::Reflect(TypeBuilder<WeaponDataList>& t) {
  t.Field("weaponLevel", &WeaponDataList::weaponLevel);
}

}  // namespace valdrek
