#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace valdrek::math {

Quaternion AngleAxis(float degrees, Vector3 axis) {
  const float len = glm::length(axis);
  if (len <= 1e-12f) return Identity();
  return glm::angleAxis(glm::radians(degrees), axis / len);
}

Quaternion Euler(Vector3 d) {
  return AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward);
}

namespace {
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

Vector3 EulerAngles(Quaternion q) {
  // Matrix of Ry * Rx * Rz, column-major (m[col][row]); the forward column m[2] is
  // (cos x sin y, -sin x, cos x cos y).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float sx = -m[2][1];
  const float cx = std::sqrt(m[2][0] * m[2][0] + m[2][2] * m[2][2]);
  // atan2 keeps the pitch exact near +-90 degrees, where asin loses it.
  const float x = std::atan2(sx, cx);
  float y, z;
  // Only this close to straight up or down are yaw and roll too entangled to read apart:
  // either reading is then off by about this many radians.
  if (cx > 3e-4f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold z into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = Normalized(forward);
  if (glm::length(f) == 0) return Identity();
  Vector3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.99f ? kUp : kRight, f);
  r = glm::normalize(r);
  const Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns
  return glm::normalize(glm::quat_cast(m));
}

float Magnitude(Vector3 v) {
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

Vector3 Normalized(Vector3 v) {
  const float m = Magnitude(v);
  return m > 1e-5f ? v / m : kZero;
}

float Distance(Vector3 a, Vector3 b) {
  return Magnitude(a - b);
}
float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
Vector3 Lerp(Vector3 a, Vector3 b, float t) {
  return a + (b - a) * Clamp01(t);
}

}  // namespace valdrek::math
