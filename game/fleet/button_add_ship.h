#pragma once
// Button_AddShip: buys a ship. It prices itself late in every frame and is pressable while
// the wallet covers the price and a bought ship could fly; its click event launches a ship
// (the pricing, the press and the saved level are PurchaseLevelButton's).
#include "game/core/economy/purchase_level.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class Button_AddShip : public PurchaseLevelButton {
 public:
  void LateUpdate() override;

  static void Reflect(TypeBuilder<Button_AddShip>& t);

 protected:
  bool CanPurchase() const override;
};

}  // namespace valdrek
