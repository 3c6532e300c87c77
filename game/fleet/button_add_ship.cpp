#include "game/fleet/button_add_ship.h"

#include "engine/content/registration.h"
#include "engine/core/class_instance.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/economy/currency_data.h"
#include "game/core/economy/xp_data.h"
#include "game/fleet/purchase_price.h"

namespace valdrek {

void Button_AddShip::OnEnable() {
  if (button) listener_ = button->onClick.AddListener([this] { doButtonClick(); });
}

void Button_AddShip::OnDisable() {
  if (button && listener_ != 0) button->onClick.RemoveListener(listener_);
  listener_ = 0;
}

void Button_AddShip::LateUpdate() {
  const bool enough = hasEnoughMoney();
  // From the win on a launch is refused, so the button is not pressable until the reload.
  if (button) button->interactable = enough && !LevelIsWon();
}

bool Button_AddShip::hasEnoughMoney() {
  costValue = PriceAt(buttonData.get(), buttonLevel);
  ShowPrice(costText.get(), costValue);
  const CurrencyData* wallet = CurrencyData::Instance.get();
  return wallet != nullptr && Covers(wallet->Coins, costValue);
}

void Button_AddShip::doButtonClick() {
  // After the win the launch is refused; the price is not taken for nothing.
  if (LevelIsWon()) return;
  if (!hasEnoughMoney()) return;
  CurrencyData& wallet = *CurrencyData::Instance;
  wallet.Coins = wallet.Coins - costValue;
  buttonClickEvent.Invoke();
  buttonLevel = buttonLevel + 1;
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
