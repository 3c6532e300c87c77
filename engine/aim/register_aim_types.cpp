/*
 * The local static's initializer runs on the first call only, so AimTurret and its two fields are
 * registered once.
 */
#include "engine/aim/register_aim_types.h"

#include "engine/aim/aim_turret.h"
#include "engine/content/registration.h"

namespace valdrek {

void RegisterAimTypes() {
  static const bool done = [] {
    RegisterComponent<AimTurret>("AimTurret")
        .Field("target", &AimTurret::target)
        .Field("turnSpeed", &AimTurret::turnSpeed);
    return true;
  }();
  (void)done;
}

}  // namespace valdrek
