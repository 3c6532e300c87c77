#pragma once
// SaveManager: a leftover manager with three designers' actions that do nothing.
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace valdrek {

class SaveManager : public Component {
 public:
  static Ref<SaveManager> Instance;

  void Awake() override {
    if (Instance) {
      Destroy(gameObject());
      return;
    }
    Instance = this;
  }
  void do_Save() {}
  void do_Load() {}
  void do_DeleteSaved() {}
};

}  // namespace valdrek
