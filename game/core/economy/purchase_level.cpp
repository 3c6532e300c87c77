#include "game/core/economy/purchase_level.h"

#include "engine/core/engine.h"
#include "engine/storage/save_file.h"
#include "game/core/economy/progress_level.h"
#include "game/core/saving/saved_values.h"

namespace valdrek {

void PurchaseLevelButton::CaptureState() {
  Engine::Current().saveFile().SaveInt(ID() + "buttonLevel", buttonLevel);
}

void PurchaseLevelButton::RestoreState() {
  if (auto v =
          LoadIntWithin(Engine::Current().saveFile(), ID() + "buttonLevel", 0, kMaxProgressLevel))
    buttonLevel = *v;
}

}  // namespace valdrek
