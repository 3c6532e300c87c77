/*
 * Supplies the swing targets for VibrationTween: alternating pushes along punch_ whose size falls
 * in equal steps.
 */
#include "engine/tween/punch_tween.h"

#include <algorithm>
#include <cmath>

namespace valdrek {

PunchTween::PunchTween(Transform& transform, Channel channel, Vector3 punch, float duration,
                       int vibrato, float elasticity)
    : VibrationTween(transform, channel, duration, true),
      punch_(punch),
      vibrato_(std::max(1, vibrato)),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

std::vector<Vector3> PunchTween::Swings() {
  const int n = std::max(1, static_cast<int>(std::lround(vibrato_ * duration())));
  std::vector<Vector3> swings;
  swings.reserve(static_cast<size_t>(n));
  for (int j = 0; j < n; ++j) {
    const float fade = 1.0f - static_cast<float>(j) / static_cast<float>(n);
    // Odd swings go to the opposite side, scaled by elasticity_; at 0 they go no further than the
    // start. With n = 4 and elasticity 1 the factors are 1, -0.75, 0.5 and -0.25.
    const float side = j % 2 == 0 ? 1.0f : -elasticity_;
    swings.push_back(punch_ * (fade * side));
  }
  return swings;
}

}  // namespace valdrek
