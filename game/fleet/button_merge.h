#pragma once
// Button_Merge: buys a merge. Like the add-ship button, but pressable only while the merge
// manager has three ships of one mergeable level; its click event runs the merge.
#include "engine/core/bound_event.h"
#include "engine/core/ref.h"
#include "engine/numbers/large_number.h"
#include "game/core/economy/purchase_level.h"

namespace valdrek {

class Button;
class MergeManager;
class Text;
class XPData;
template <class T>
class TypeBuilder;

class Button_Merge : public PurchaseLevelButton {
 public:
  Ref<Text> costText;
  Ref<Button> button;
  LargeNumber costValue = 0;
  Ref<XPData> buttonData;
  BoundEvent buttonClickEvent;
  Ref<MergeManager> mergeManager;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  bool hasEnoughMoney();
  // Tests only the wallet; the merge flag acts through the interactable switch.
  void doButtonClick();

  static void Reflect(TypeBuilder<Button_Merge>& t);

 private:
  int listener_ = 0;
};

}  // namespace valdrek
