/*
 * Sells power levels for coins. Each late update reprices the button through hasEnoughMoney, which
 * also refreshes costValue and the price text. A click runs that check again, pays, raises the
 * event and then moves to the next level.
 */
#include "game/fleet/button_power.h"

#include "engine/content/registration.h"
#include "engine/core/class_instance.h"
#include "engine/core/engine.h"
#include "engine/storage/save_file.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/economy/currency_data.h"
#include "game/core/economy/progress_level.h"
#include "game/core/economy/purchase_price.h"
#include "game/core/economy/xp_data.h"
#include "game/core/saving/i_saveable.h"

namespace valdrek {

void Button_Power::OnEnable() {
  if (button) listener_ = button->onClick.AddListener([this] { doButtonClick(); });
}

void Button_Power::OnDisable() {
  // Zero means no listener is held, so a repeated disable removes nothing.
  if (button && listener_ != 0) button->onClick.RemoveListener(listener_);
  listener_ = 0;
}

void Button_Power::LateUpdate() {
  // Called even when there is no button, because it also updates the price text.
  const bool enough = hasEnoughMoney();
  if (button) button->interactable = enough;
}

bool Button_Power::hasEnoughMoney() {
  costValue = PriceAt(buttonData.get(), buttonLevel);
  ShowPrice(costText.get(), costValue);
  const CurrencyData* wallet = CurrencyData::Instance.get();
  return wallet != nullptr && Covers(wallet->Coins, costValue);
}

void Button_Power::doButtonClick() {
  // Also sets costValue for the current level and fails without a wallet, which is what makes the
  // dereference below valid.
  if (!hasEnoughMoney()) return;
  CurrencyData& wallet = *CurrencyData::Instance;
  wallet.Coins = wallet.Coins - costValue;
  // Listeners run with the coins already taken and buttonLevel still at the level being paid for.
  buttonClickEvent.Invoke();
  buttonLevel = LevelUp(buttonLevel);
}

std::string Button_Power::ID() {
  return SaveableIdOf(*this);
}

// The class does not derive from ISaveable, so SaveableEntity's dynamic_cast passes it by.
void Button_Power::CaptureState() {
  Engine::Current().saveFile().SaveInt(ID() + "buttonLevel", buttonLevel);
}

void Button_Power::RestoreState() {
  if (auto v = Engine::Current().saveFile().LoadInt(ID() + "buttonLevel")) buttonLevel = *v;
}

void Button_Power::Reflect(TypeBuilder<Button_Power>& t) {
  t.Field("costText", &Button_Power::costText)
      .Field("button", &Button_Power::button)
      .Field("buttonData", &Button_Power::buttonData)
      .Field("buttonClickEvent", &Button_Power::buttonClickEvent)
      .Field("buttonLevel", &Button_Power::buttonLevel)
      .Method("doButtonClick", &Button_Power::doButtonClick);
}

}  // namespace valdrek
