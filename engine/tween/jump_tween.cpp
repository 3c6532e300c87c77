/*
 * Moves a transform along a straight line, fixed in Begin, and lifts it by a parabola per jump in
 * Apply.
 */
#include "engine/tween/jump_tween.h"

#include <algorithm>
#include <cmath>

namespace valdrek {

JumpTween::JumpTween(Transform& transform, Vector3 to, float power, int jumps, float duration,
                     bool local)
    : Tween(duration, &transform),
      transform_(&transform),
      to_(to),
      power_(power),
      jumps_(std::max(1, jumps)),
      local_(local) {}

void JumpTween::Begin() {
  start_ = local_ ? transform_->localPosition() : transform_->position();
  end_ = relative() ? start_ + to_ : to_;
}

void JumpTween::Apply(float eased, int increments) {
  Vector3 p = start_ + (end_ - start_) * (static_cast<float>(increments) + eased);
  // Overshooting eases do not add extra arcs beyond the last landing.
  const float s = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(jumps_);
  // Position within the current arc: with 2 jumps and eased 0.75, s is 1.5 and f is 0.5, the top
  // of the second arc.
  const float f = s - std::floor(s);
  // 4f(1 - f) is 0 at both ends of an arc and 1 in its middle, so power_ is the peak height.
  p += math::kUp * (power_ * 4.0f * f * (1.0f - f));
  if (local_) {
    transform_->set_localPosition(p);
  } else {
    transform_->set_position(p);
  }
}

}  // namespace valdrek
