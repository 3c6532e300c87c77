#pragma once
// Button: raises onClick when clicked while interactable.
#include "engine/core/bound_event.h"
#include "engine/core/component.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class Button : public Component {
 public:
  bool interactable = true;
  BoundEvent onClick;

  // A click from input (or a test): ignored unless the button is interactable and active.
  void Click() {
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
  }

  static void Reflect(TypeBuilder<Button>& t);
};

}  // namespace valdrek
