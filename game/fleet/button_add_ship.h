#pragma once
// Button_AddShip: buys a ship. It prices itself late in every frame from its curve at its
// purchase level, is pressable while the wallet covers the price, and a press pays, raises
// its click event (which launches a ship) and counts its level up. Its level is saved.
#include "engine/core/bound_event.h"
#include "engine/core/ref.h"
#include "engine/numbers/large_number.h"
#include "game/core/economy/purchase_level.h"

namespace valdrek {

class Button;
class Text;
class XPData;
template <class T>
class TypeBuilder;

class Button_AddShip : public PurchaseLevelButton {
 public:
  Ref<Text> costText;
  Ref<Button> button;
  // The current price; the coin offer grants this amount.
  LargeNumber costValue = 0;
  Ref<XPData> buttonData;
  BoundEvent buttonClickEvent;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // Refreshes the price and its text, then tests the coins.
  bool hasEnoughMoney();
  void doButtonClick();

  static void Reflect(TypeBuilder<Button_AddShip>& t);

 private:
  int listener_ = 0;
};

}  // namespace valdrek
