#pragma once
// PauseZentor: an editor aid that pauses the play mode when its key goes down.
#include "engine/core/component.h"
#include "engine/input/key_code.h"

namespace valdrek {

class PauseZentor : public Component {
 public:
  KeyCode key = KeyCode::Space;

  void Update() override;
};

}  // namespace valdrek
