#pragma once
// Button_Merge: the purchase button that merges three ships; its level prices the next merge.
#include "game/core/economy/purchase_level.h"

namespace valdrek {

class Button_Merge : public PurchaseLevelButton {};

}  // namespace valdrek
