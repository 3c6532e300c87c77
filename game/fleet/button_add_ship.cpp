#include "game/fleet/button_add_ship.h"

#include "engine/content/registration.h"
#include "engine/core/class_instance.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/economy/purchase_price.h"
#include "game/core/economy/xp_data.h"
#include "game/fleet/ship_manager.h"
#include "game/fleet/ships_on_platform.h"

namespace valdrek {

namespace {

// Whether a bought ship would fly: the fleet's launch platform can spawn it. A scene without
// the fleet's managers has only the click event to go by.
bool ShipCanFly() {
  ShipManager* ships = ShipManager::Instance.get();
  ShipsOnPlatform* platform = ships != nullptr ? ships->shipsOnPlatform.get() : nullptr;
  return platform == nullptr || platform->CanLaunch();
}

}  // namespace

void Button_AddShip::LateUpdate() {
  const bool enough = hasEnoughMoney();
  // From the win on a launch is refused, so the button is not pressable until the reload.
  if (button) button->interactable = enough && !LevelIsWon() && ShipCanFly();
}

bool Button_AddShip::CanPurchase() const {
  return ShipCanFly();
}

void Button_AddShip::Reflect(TypeBuilder<Button_AddShip>& t) {
  t.Field("costText", &Button_AddShip::costText)
      .Field("button", &Button_AddShip::button)
      .Field("buttonData", &Button_AddShip::buttonData)
      .Field("buttonClickEvent", &Button_AddShip::buttonClickEvent)
      .Field("buttonLevel", &Button_AddShip::buttonLevel)
      .Method("doButtonClick", &Button_AddShip::doButtonClick);
}

}  // namespace valdrek
