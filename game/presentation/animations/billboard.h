#pragma once
// Billboard: keeps its object turned as the main camera is, late in every frame.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace valdrek {

class Transform;

class Billboard : public Component {
 public:
  Ref<Transform> camT;

  void Start() override;
  void LateUpdate() override;
};

}  // namespace valdrek
