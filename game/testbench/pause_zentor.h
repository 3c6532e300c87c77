#pragma once
// PauseZentor: an editor aid that pauses the play mode when its key goes down.
#include "engine/core/component.h"
#include "engine/input/key_code.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class PauseZentor : public Component {
 public:
  KeyCode key = KeyCode::Space;

  void Update() override;

  static void Reflect(TypeBuilder<PauseZentor>& t);
};

}  // namespace valdrek
