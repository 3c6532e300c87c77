#pragma once
// The purchase level of the add-ship and merge buttons, with its save key "buttonLevel". The
// level flow resets it at a win; the buttons themselves (their prices and presses) are the fleet's.
#include "engine/core/component.h"
#include "game/core/saving/i_saveable.h"

namespace valdrek {

class PurchaseLevelButton : public Component, public ISaveable {
 public:
  int buttonLevel = 0;

  std::string ID() override { return SaveableIdOf(*this); }
  void CaptureState() override;
  void RestoreState() override;
};

}  // namespace valdrek
