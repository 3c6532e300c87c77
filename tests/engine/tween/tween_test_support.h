#pragma once
// Helpers shared by the tween tests.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace valdrek::testing {

inline void ExpectVecNear(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// Angle in degrees between two rotations (0 when they turn the same way).
inline float AngleBetween(Quaternion a, Quaternion b) {
  const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.0f * std::acos(d));
}

// Runs a function in its Update.
class UpdateHook : public Component {
 public:
  std::function<void()> on_update;
  void Update() override {
    if (on_update) on_update();
  }
};

}  // namespace valdrek::testing
