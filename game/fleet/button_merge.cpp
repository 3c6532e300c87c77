#include "game/fleet/button_merge.h"

#include "engine/content/registration.h"
#include "engine/core/class_instance.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/economy/currency_data.h"
#include "game/core/economy/progress_level.h"
#include "game/core/economy/xp_data.h"
#include "game/fleet/merge_manager.h"
#include "game/fleet/purchase_price.h"

namespace valdrek {

void Button_Merge::OnEnable() {
  if (button) listener_ = button->onClick.AddListener([this] { doButtonClick(); });
}

void Button_Merge::OnDisable() {
  if (button && listener_ != 0) button->onClick.RemoveListener(listener_);
  listener_ = 0;
}

void Button_Merge::LateUpdate() {
  // The price text follows the level every frame; the merge flag is read only when the
  // coins suffice.
  const bool can = hasEnoughMoney() && mergeManager && mergeManager->hasShipsToMerge;
  if (button) button->interactable = can && !LevelIsWon();
}

bool Button_Merge::hasEnoughMoney() {
  costValue = PriceAt(buttonData.get(), buttonLevel);
  ShowPrice(costText.get(), costValue);
  const CurrencyData* wallet = CurrencyData::Instance.get();
  return wallet != nullptr && Covers(wallet->Coins, costValue);
}

void Button_Merge::doButtonClick() {
  // After the win the merge is refused; the price is not taken for nothing.
  if (LevelIsWon()) return;
  if (!hasEnoughMoney()) return;
  CurrencyData& wallet = *CurrencyData::Instance;
  wallet.Coins = wallet.Coins - costValue;
  buttonClickEvent.Invoke();
  buttonLevel = LevelUp(buttonLevel);
}

void Button_Merge::Reflect(TypeBuilder<Button_Merge>& t) {
  t.Field("costText", &Button_Merge::costText)
      .Field("button", &Button_Merge::button)
      .Field("buttonData", &Button_Merge::buttonData)
      .Field("buttonClickEvent", &Button_Merge::buttonClickEvent)
      .Field("mergeManager", &Button_Merge::mergeManager)
      .Field("buttonLevel", &Button_Merge::buttonLevel)
      .Method("doButtonClick", &Button_Merge::doButtonClick);
}

}  // namespace valdrek
