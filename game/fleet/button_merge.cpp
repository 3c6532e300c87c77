#include "game/fleet/button_merge.h"

#include "engine/content/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/economy/purchase_price.h"
#include "game/core/economy/xp_data.h"
#include "game/fleet/merge_manager.h"

namespace valdrek {

void Button_Merge::LateUpdate() {
  // The price text follows the level every frame; the merge flag is read only when the
  // coins suffice.
  const bool can = hasEnoughMoney() && mergeManager && mergeManager->hasShipsToMerge;
  if (button) button->interactable = can && !LevelIsWon();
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
