/*
 * Ties the fleet's component classes to the names they are registered under, in one function that
 * keeps no state.
 */
#include "game/fleet/register_fleet_types.h"

#include "engine/content/registration.h"
#include "game/fleet/button_add_ship.h"
#include "game/fleet/button_merge.h"
#include "game/fleet/button_power.h"
#include "game/fleet/button_upgrade_ship.h"
#include "game/fleet/merge_manager.h"
#include "game/fleet/ship_add_path.h"
#include "game/fleet/ship_manager.h"
#include "game/fleet/ships_fx.h"
#include "game/fleet/ships_on_platform.h"

namespace valdrek {

void RegisterFleetTypes() {
  // The compiler does not check a name string against its type, so renaming a class leaves the
  // registered name as it was until the string is changed too.
  RegisterComponent<ShipManager>("ShipManager");
  RegisterComponent<ShipsFX>("ShipsFX");
  RegisterComponent<ShipAddPath>("ShipAddPath");
  RegisterComponent<ShipsOnPlatform>("ShipsOnPlatform");
  RegisterComponent<MergeManager>("MergeManager");
  RegisterComponent<Button_AddShip>("Button_AddShip");
  RegisterComponent<Button_Merge>("Button_Merge");
  RegisterComponent<Button_Power>("Button_Power");
  RegisterComponent<Button_UpgradeShip>("Button_UpgradeShip");
}

}  // namespace valdrek
