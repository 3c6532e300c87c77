/*
 * Gives purchase buttons their price, its display and the won-level test, with each function
 * accepting that its curve, text or manager may be absent.
 */
#include "game/core/economy/purchase_price.h"

#include "engine/core/class_instance.h"
#include "engine/ui/text.h"
#include "game/core/economy/xp_data.h"
#include "game/core/level/game_play_manager.h"
#include "game/core/lists/extension_methods.h"

namespace valdrek {

LargeNumber PriceAt(const XPData* curve, int level) {
  return curve != nullptr ? curve->GetXP(level) : LargeNumber(0);
}

void ShowPrice(Text* text, const LargeNumber& price) {
  if (text != nullptr) text->text = ExtensionMethods::Score2dec(price);
}

// Without a gameplay manager the level counts as not won, so this test does not block purchases.
bool LevelIsWon() {
  const GamePlayManager* gp = GamePlayManager::Instance.get();
  return gp != nullptr && gp->hasWonLevel;
}

}  // namespace valdrek
