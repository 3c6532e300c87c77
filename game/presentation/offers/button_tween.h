#pragma once
// ButtonTween: drifts its object slowly to its target and back, without end, to draw the eye.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace valdrek {

class Transform;
template <class T>
class TypeBuilder;

class ButtonTween : public Component {
 public:
  static constexpr float kDriftSeconds = 15;

  // The far end of the drift; its position is read once, at the start step.
  Ref<Transform> target;

  void Start() override;

  static void Reflect(TypeBuilder<ButtonTween>& t);
};

}  // namespace valdrek
