#pragma once
// SaveManager: a leftover manager with three designers' actions that do nothing.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/claim_instance.h"

namespace valdrek {

class SaveManager : public Component {
 public:
  static Ref<SaveManager> Instance;

  void Awake() override { ClaimInstance(Instance, *this); }
  void do_Save() {}
  void do_Load() {}
  void do_DeleteSaved() {}
};

}  // namespace valdrek
