#pragma once
// JumpTween: moves a transform's world or local position to a point in `jumps` arcs.
// The straight move from start to end follows the ease; each arc rises `power` above
// that line along up (world up, or the parent's up for a local jump) and lands on it, so
// the tween ends exactly on the target.
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace valdrek {

class JumpTween : public Tween {
 public:
  JumpTween(Transform& transform, Vector3 to, float power, int jumps, float duration, bool local);

 protected:
  void Begin() override;
  void Apply(float eased, int increments) override;

 private:
  Transform* transform_;
  Vector3 to_;
  float power_;
  int jumps_;
  bool local_;
  Vector3 start_{0, 0, 0};
  Vector3 end_{0, 0, 0};
};

}  // namespace valdrek
