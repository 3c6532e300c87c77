#pragma once
// Button_AddShip: the purchase button that buys a ship; its level prices the next one.
#include "game/core/economy/purchase_level.h"

namespace valdrek {

class Button_AddShip : public PurchaseLevelButton {};

}  // namespace valdrek
