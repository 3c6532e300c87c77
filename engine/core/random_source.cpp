#include "engine/core/random_source.h"

#include <algorithm>
#include <cmath>

namespace valdrek {

float RandomSource::UnitFromBits(uint32_t bits) {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1.0 itself.
  return static_cast<float>(bits >> 8) / 16777215.0f;
}

float RandomSource::value() {
  return UnitFromBits(Next());
}

float RandomSource::RangeAt(float min, float max, float t) {
  // min + (max - min) * t can round past max; the weighted sum hits both ends exactly and
  // the clamp catches the last rounding in between.
  const float v = min * (1.0f - t) + max * t;
  return std::clamp(v, std::min(min, max), std::max(min, max));
}

float RandomSource::Range(float min, float max) {
  return RangeAt(min, max, value());
}

int RandomSource::Range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps every value equally likely.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t r;
  do {
    r = Next();
  } while (r >= limit);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

Vector3 RandomSource::insideUnitSphere() {
  for (;;) {
    Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector2 RandomSource::insideUnitCircle() {
  for (;;) {
    Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector3 RandomSource::onUnitSphere() {
  for (;;) {
    Vector3 p = insideUnitSphere();
    const float len = glm::length(p);
    if (len > 1e-4f) return p / len;
  }
}

Quaternion RandomSource::rotationUniform() {
  // Shoemake's method: uniform over the rotations.
  const float u1 = value(), u2 = value(), u3 = value();
  const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  const float t2 = 6.2831853f * u2, t3 = 6.2831853f * u3;
  return glm::normalize(
      Quaternion(b * std::cos(t3), a * std::sin(t2), a * std::cos(t2), b * std::sin(t3)));
}

}  // namespace valdrek
