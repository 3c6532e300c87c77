/*
 * Adds AimTurret to the type registry through a static local whose initialiser runs once.
 */
#include "engine/aim/register_aim_types.h"

#include "engine/aim/aim_turret.h"
#include "engine/content/registration.h"

namespace valdrek {

void RegisterAimTypes() {
  static const bool done = [] {
    RegisterComponent<AimTurret>("AimTurret");
    return true;
  }();
  (void)done;
}

}  // namespace valdrek
