/*
 * Saves and restores the button level under the object's ID plus "buttonLevel"; without a saved
 * value RestoreState leaves the present level alone.
 */
#include "game/core/economy/purchase_level.h"

#include "engine/core/engine.h"
#include "engine/storage/save_file.h"

namespace valdrek {

void PurchaseLevelButton::CaptureState() {
  Engine::Current().saveFile().SaveInt(ID() + "buttonLevel", buttonLevel);
}

void PurchaseLevelButton::RestoreState() {
  if (auto v = Engine::Current().saveFile().LoadInt(ID() + "buttonLevel")) buttonLevel = *v;
}

}  // namespace valdrek
