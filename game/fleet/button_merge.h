#pragma once
// Button_Merge: buys a merge. Like the add-ship button, but pressable only while the merge
// manager has three ships of one mergeable level; its click event runs the merge.
#include "engine/core/ref.h"
#include "game/core/economy/purchase_level.h"

namespace valdrek {

class MergeManager;
template <class T>
class TypeBuilder;

class Button_Merge : public PurchaseLevelButton {
 public:
  Ref<MergeManager> mergeManager;

  void LateUpdate() override;

  static void Reflect(TypeBuilder<Button_Merge>& t);
};

}  // namespace valdrek
