#pragma once
// MoveTween: moves a transform's world or local position to a point, on every axis or on
// one axis only (the other axes are left to whatever else moves them).
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace valdrek {

class MoveTween : public Tween {
 public:
  enum class Axes { All, X, Y, Z };
  // For one axis only that component of `to` counts.
  MoveTween(Transform& transform, Vector3 to, float duration, bool local, Axes axes = Axes::All);

 protected:
  void Begin() override;
  void Apply(float eased, int increments) override;

 private:
  Vector3 Read() const;
  Transform* transform_;
  Vector3 to_;
  bool local_;
  Axes axes_;
  Vector3 start_{0, 0, 0};
  Vector3 end_{0, 0, 0};
};

}  // namespace valdrek
