#pragma once
// Vector and rotation types of the engine, on GLM.
// Conventions: left-handed, Y up, +Z forward, +X right. Euler angles are in degrees and
// apply about Z, then X, then Y (so Euler(x, y, z) = Ry * Rx * Rz).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace valdrek {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// Red, green, blue, alpha in [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

namespace math {

inline constexpr Vector3 kZero{0, 0, 0};
inline constexpr Vector3 kOne{1, 1, 1};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kRight{1, 0, 0};
inline constexpr Vector3 kForward{0, 0, 1};

inline Quaternion Identity() {
  return Quaternion(1, 0, 0, 0);
}

// Rotation about `axis` (normalised here) by `degrees`.
Quaternion AngleAxis(float degrees, Vector3 axis);
Quaternion Euler(Vector3 degrees);
inline Quaternion Euler(float x, float y, float z) {
  return Euler(Vector3(x, y, z));
}
// Euler angles in degrees in [0, 360), the inverse of Euler().
Vector3 EulerAngles(Quaternion q);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quaternion LookRotation(Vector3 forward, Vector3 up = kUp);

float Magnitude(Vector3 v);
// v / |v|, or zero when |v| <= 0.00001.
Vector3 Normalized(Vector3 v);
float Distance(Vector3 a, Vector3 b);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
Vector3 Lerp(Vector3 a, Vector3 b, float t);
float Clamp01(float v);

}  // namespace math
}  // namespace valdrek
