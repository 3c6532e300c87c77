/*
 * Plays a list of offsets around a transform's start value. Begin stores the start and frames the
 * derived class's Swings() with zero offsets, OffsetAt interpolates along that list, and Apply
 * adds the result to the stored start, not to the current value, so steps never accumulate.
 */
#include "engine/tween/vibration_tween.h"

#include <algorithm>
#include <cmath>

namespace valdrek {

VibrationTween::VibrationTween(Transform& transform, Channel channel, float duration, bool smooth)
    : Tween(duration, &transform), transform_(&transform), channel_(channel), smooth_(smooth) {}

void VibrationTween::Begin() {
  switch (channel_) {
    case Channel::Position:
      start_ = transform_->localPosition();
      break;
    case Channel::Scale:
      start_ = transform_->localScale();
      break;
    case Channel::Rotation:
      start_rotation_ = transform_->localRotation();
      break;
  }
  offsets_.clear();
  // The zero at each end makes the motion leave from the start value and come back to it.
  offsets_.push_back(math::kZero);
  for (const Vector3& v : Swings()) offsets_.push_back(v);
  offsets_.push_back(math::kZero);
}

Vector3 VibrationTween::OffsetAt(float u) const {
  // Progress of 1 or an ease's overshoot gives exactly zero, so the end restores the start without
  // rounding error.
  if (offsets_.size() < 2 || u >= 1) return math::kZero;
  const float segments = static_cast<float>(offsets_.size() - 1);
  const float x = std::clamp(u, 0.0f, 1.0f) * segments;
  // With two swings there are four offsets and three segments: u = 0.5 gives x = 1.5, so i = 1 and
  // f = 0.5, halfway between the swings. The min keeps i + 1 inside the list.
  const size_t i = std::min(static_cast<size_t>(x), offsets_.size() - 2);
  float f = x - static_cast<float>(i);
  // Sine ease within the segment: f = 0.75 becomes about 0.85, slowing the motion near each
  // offset.
  if (smooth_) f = -(std::cos(3.14159265f * f) - 1) / 2;
  return offsets_[i] + (offsets_[i + 1] - offsets_[i]) * f;
}

// Increments are ignored because a loop has no net change to add.
void VibrationTween::Apply(float eased, int /*increments*/) {
  const Vector3 offset = OffsetAt(eased);
  switch (channel_) {
    case Channel::Position:
      transform_->set_localPosition(start_ + offset);
      break;
    case Channel::Scale:
      transform_->set_localScale(start_ + offset);
      break;
    case Channel::Rotation:
      transform_->set_localRotation(start_rotation_ * math::Euler(offset));
      break;
  }
}

}  // namespace valdrek
