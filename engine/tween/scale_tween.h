#pragma once
// ScaleTween: changes a transform's local scale to a value.
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace valdrek {

class ScaleTween : public Tween {
 public:
  ScaleTween(Transform& transform, Vector3 to, float duration);

 protected:
  void Begin() override;
  void Apply(float eased, int increments) override;

 private:
  Transform* transform_;
  Vector3 to_;
  Vector3 start_{1, 1, 1};
  Vector3 end_{1, 1, 1};
};

}  // namespace valdrek
