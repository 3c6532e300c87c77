#pragma once
// PurchaseLevelButton: what the add-ship and merge buttons share. It prices itself from its
// curve at its purchase level, a press pays, raises its click event and counts its level up,
// and the level is saved under "buttonLevel". The level flow resets it at a win; when each
// button is pressable is its own (its LateUpdate).
#include "engine/core/bound_event.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/numbers/large_number.h"
#include "game/core/saving/i_saveable.h"

namespace valdrek {

class Button;
class Text;
class XPData;

class PurchaseLevelButton : public Component, public ISaveable {
 public:
  int buttonLevel = 0;
  Ref<Text> costText;
  Ref<Button> button;
  // The current price; the coin offer grants the add-ship button's.
  LargeNumber costValue = 0;
  Ref<XPData> buttonData;
  BoundEvent buttonClickEvent;

  void OnEnable() override;
  void OnDisable() override;

  // Refreshes the price and its text, then tests the coins.
  bool hasEnoughMoney();
  // Tests only the won level and the wallet; anything else acts through the interactable
  // switch.
  void doButtonClick();

  std::string ID() override { return SaveableIdOf(*this); }
  void CaptureState() override;
  void RestoreState() override;

 protected:
  // Whether a press may buy now, beyond the won level and the wallet (a ship that cannot fly
  // is not sold).
  virtual bool CanPurchase() const { return true; }

 private:
  int listener_ = 0;
};

}  // namespace valdrek
