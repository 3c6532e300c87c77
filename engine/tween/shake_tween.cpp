/*
 * Supplies random swing targets for VibrationTween: each direction roughly reverses the one before
 * it, and the size can fade step by step.
 */
#include "engine/tween/shake_tween.h"

#include <algorithm>
#include <cmath>

namespace valdrek {

ShakeTween::ShakeTween(Transform& transform, Channel channel, float duration, Vector3 strength,
                       int vibrato, float randomness, bool fade_out, RandomSource& random)
    : VibrationTween(transform, channel, duration, false),
      strength_(strength),
      vibrato_(std::max(1, vibrato)),
      randomness_(std::clamp(randomness, 0.0f, 180.0f)),
      fade_out_(fade_out),
      random_(random) {}

std::vector<Vector3> ShakeTween::Swings() {
  // Vibrato times duration, rounded, but at least 2: 10 over 0.5 s gives 5 swings.
  const int n = std::max(2, static_cast<int>(std::lround(vibrato_ * duration())));
  std::vector<Vector3> swings;
  swings.reserve(static_cast<size_t>(n));
  Vector3 dir = random_.onUnitSphere();
  for (int j = 0; j < n; ++j) {
    if (j > 0) {
      // Roughly back the other way, turned by up to `randomness` about a random axis.
      Vector3 axis = glm::cross(dir, random_.onUnitSphere());
      // Nearly parallel vectors have a cross product near zero, which is no usable axis; up, or
      // right when dir is itself close to vertical, gives one.
      if (math::Magnitude(axis) < 1e-4f)
        axis = glm::cross(dir, std::abs(dir.y) < 0.9f ? math::kUp : math::kRight);
      dir =
          math::Normalized(math::AngleAxis(random_.Range(-randomness_, randomness_), axis) * -dir);
    }
    const float fade = fade_out_ ? 1.0f - static_cast<float>(j) / static_cast<float>(n) : 1.0f;
    // strength_ scales each axis by itself, so a zero component keeps that axis still.
    swings.push_back(dir * strength_ * fade);
  }
  return swings;
}

}  // namespace valdrek
