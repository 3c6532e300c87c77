#pragma once
// UseMouseInEditor: an editor aid that only holds the touch input. The touch input is an
// engine module here (FingerInput), so the reference is taken when the object wakes
// rather than set in the scene; nothing reads it.
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/input/finger_input.h"

namespace valdrek {

class UseMouseInEditor : public Component {
 public:
  FingerInput* fingerInput = nullptr;

  void Awake() override { fingerInput = &engine().Get<FingerInput>(); }
};

}  // namespace valdrek
