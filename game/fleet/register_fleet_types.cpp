#include "game/fleet/register_fleet_types.h"

#include "engine/content/registration.h"
#include "game/fleet/button_add_ship.h"
#include "game/fleet/button_merge.h"
#include "game/fleet/ship_manager.h"

namespace valdrek {

void RegisterFleetTypes() {
  RegisterComponent<Button_AddShip>("Button_AddShip")
      .Field("buttonLevel", &Button_AddShip::buttonLevel);
  RegisterComponent<Button_Merge>("Button_Merge").Field("buttonLevel", &Button_Merge::buttonLevel);
  RegisterComponent<ShipManager>("ShipManager").Field("SavedShips", &ShipManager::SavedShips);
}

}  // namespace valdrek
