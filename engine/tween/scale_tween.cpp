/*
 * Changes a local scale in a straight line from its value at Begin; relative mode adds the target
 * instead of multiplying, so 2 with 0.5 ends at 2.5.
 */
#include "engine/tween/scale_tween.h"

namespace valdrek {

ScaleTween::ScaleTween(Transform& transform, Vector3 to, float duration)
    : Tween(duration, &transform), transform_(&transform), to_(to) {}

void ScaleTween::Begin() {
  start_ = transform_->localScale();
  end_ = relative() ? start_ + to_ : to_;
}

void ScaleTween::Apply(float eased, int increments) {
  transform_->set_localScale(start_ + (end_ - start_) * (static_cast<float>(increments) + eased));
}

}  // namespace valdrek
