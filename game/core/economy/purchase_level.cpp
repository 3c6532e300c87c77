/*
 * Sells one purchase level per accepted press. Enabling the component subscribes doButtonClick to
 * the button; a press then refreshes the price, pays it, raises the click event and moves to the
 * next level. Only the level is saved, because hasEnoughMoney derives the price from it again.
 */
#include "game/core/economy/purchase_level.h"

#include "engine/core/class_instance.h"
#include "engine/core/engine.h"
#include "engine/storage/save_file.h"
#include "engine/ui/button.h"
#include "game/core/economy/currency_data.h"
#include "game/core/economy/progress_level.h"
#include "game/core/economy/purchase_price.h"
#include "game/core/saving/saved_values.h"

namespace valdrek {

void PurchaseLevelButton::OnEnable() {
  if (button) listener_ = button->onClick.AddListener([this] { doButtonClick(); });
}

void PurchaseLevelButton::OnDisable() {
  // Every subscription is paired with a removal, so enabling again does not make one press buy
  // twice. An id of 0 means that nothing is subscribed.
  if (button && listener_ != 0) button->onClick.RemoveListener(listener_);
  listener_ = 0;
}

bool PurchaseLevelButton::hasEnoughMoney() {
  costValue = PriceAt(buttonData.get(), buttonLevel);
  ShowPrice(costText.get(), costValue);
  const CurrencyData* wallet = CurrencyData::Instance.get();
  return wallet != nullptr && Covers(wallet->Coins, costValue);
}

void PurchaseLevelButton::doButtonClick() {
  // After the win, or when the purchase could not be delivered, the press is refused: the
  // price is not taken for nothing.
  if (LevelIsWon() || !CanPurchase()) return;
  // This call also sets costValue for the current level, which is the amount taken below, and
  // returns false without a wallet, so the dereference that follows is valid.
  if (!hasEnoughMoney()) return;
  CurrencyData& wallet = *CurrencyData::Instance;
  wallet.Coins = wallet.Coins - costValue;
  // Listeners run after payment but before the level rises, so they still see the level and price
  // just bought.
  buttonClickEvent.Invoke();
  buttonLevel = LevelUp(buttonLevel);
}

void PurchaseLevelButton::CaptureState() {
  Engine::Current().saveFile().SaveInt(ID() + "buttonLevel", buttonLevel);
}

void PurchaseLevelButton::RestoreState() {
  if (auto v =
          LoadIntWithin(Engine::Current().saveFile(), ID() + "buttonLevel", 0, kMaxProgressLevel))
    buttonLevel = *v;
}

}  // namespace valdrek
