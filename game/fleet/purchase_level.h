#pragma once
// The purchase level of the add-ship and merge buttons, with its save key "buttonLevel".
// The buttons' pricing and presses come with the fleet.
#include "engine/core/component.h"
#include "game/core/i_saveable.h"

namespace valdrek {

class PurchaseLevelButton : public Component, public ISaveable {
 public:
  int buttonLevel = 0;

  std::string ID() override { return SaveableIdOf(*this); }
  void CaptureState() override;
  void RestoreState() override;
};

class Button_AddShip : public PurchaseLevelButton {};
class Button_Merge : public PurchaseLevelButton {};

}  // namespace valdrek
