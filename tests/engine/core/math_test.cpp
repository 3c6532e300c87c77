/*
 * Pins down the conventions of the math helpers: angles in degrees, the order of the Euler turns,
 * angles read back from 0 up to but not including 360, and the results for vectors without a
 * direction. Rotations are compared through ExpectRot and angles through AngleGap, since one
 * rotation has two quaternions and one angle can be read on either side of the wrap. Tables hold
 * the chosen cases, and a seeded random sweep covers rotations at large.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/random_source.h"

namespace valdrek {
namespace {

void ExpectVec(Vector3 actual, Vector3 expected, float eps = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, eps) << "x";
  EXPECT_NEAR(actual.y, expected.y, eps) << "y";
  EXPECT_NEAR(actual.z, expected.z, eps) << "z";
}

// The same rotation (q and -q are one rotation).
void ExpectRot(Quaternion actual, Quaternion expected, float eps = 1e-5f) {
  // For unit quaternions the dot product is the cosine of half the angle between the two
  // rotations, so its size is 1 when they match, whatever the signs.
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, eps);
}

float AngleGap(float a, float b) {
  // Measures the shorter way round the circle: 359.9 and 0.1 differ by 359.8, which the next line
  // turns into 0.2.
  const float d = std::fmod(std::abs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

TEST(MathTest, EulerTurnsAboutZThenXThenY) {
  // Positive yaw swings forward towards right, and in the third check positive pitch tips forward
  // down.
  ExpectVec(math::Euler(0, 90, 0) * math::kForward, {1, 0, 0});
  ExpectVec(math::Euler(0, 90, 0) * math::kRight, {0, 0, -1});
  ExpectVec(math::Euler(90, 0, 0) * math::kForward, {0, -1, 0});
  ExpectVec(math::Euler(0, 0, 90) * math::kRight, {0, 1, 0});
  const Vector3 e(20, 30, 40);
  // The rightmost factor acts first, so this product turns about Z, then X, then Y.
  ExpectRot(math::Euler(e), math::Euler(0, 30, 0) * math::Euler(20, 0, 0) * math::Euler(0, 0, 40));
  ExpectRot(math::Euler(Vector3(0, 0, 0)), math::Identity());
  ExpectRot(math::Euler(0, 360, 0), math::Identity());
}

TEST(MathTest, EulerAnglesReadsBackTheAnglesInWholeTurns) {
  struct Case {
    Vector3 in, out;
  };
  // Pitch stays short of 90 degrees either way, where the angles are unique, so each input comes
  // back apart from whole turns: -80 reads as 280 and 720 as 0.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{0, 90, 0}, {0, 90, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-30, 0, 0}, {330, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{45, 200, -10}, {45, 200, 350}},
      {{80, 10, 70}, {80, 10, 70}},
      {{-80, 300, 5}, {280, 300, 5}},
      {{89.5f, 30, 20}, {89.5f, 30, 20}},
      {{-89.5f, 45, 60}, {270.5f, 45, 60}},
      {{0, 0, 180}, {0, 0, 180}},
      {{0, 720, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.in.x << ", " << c.in.y << ", " << c.in.z);
    const Vector3 out = math::EulerAngles(math::Euler(c.in));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(out[i], 0.0f);
      EXPECT_LT(out[i], 360.0f);
      // The gap is taken round the circle, so a reading of 359.999 passes for 0, while the range
      // checks above still refuse 360 itself.
      EXPECT_LT(AngleGap(out[i], c.out[i]), 2e-3f) << "axis " << i << " read " << out[i];
    }
  }
}

TEST(MathTest, EulerAnglesAlwaysRebuildsTheSameRotation) {
  // Straight up or down the roll folds into the yaw; the rotation itself is kept.
  const Vector3 locked[] = {{90, 30, 0}, {90, 30, 20}, {-90, 10, 50}, {90, 0, 90}};
  // At a pitch of 90 degrees many pairs of yaw and roll give the same rotation, so only the
  // rebuilt rotation and the pitch are compared.
  for (Vector3 e : locked) {
    SCOPED_TRACE(::testing::Message() << e.x << ", " << e.y << ", " << e.z);
    const Quaternion q = math::Euler(e);
    ExpectRot(math::Euler(math::EulerAngles(q)), q, 1e-5f);
    // The tolerance is wider than above because the sine is flat near 90 degrees, where a tiny
    // rounding error means a larger error in the angle.
    EXPECT_LT(AngleGap(math::EulerAngles(q).x, e.x), 1e-2f);
  }
  RandomSource r(31);
  for (int i = 0; i < 5000; ++i) {
    const Quaternion q = r.rotationUniform();
    const Vector3 e = math::EulerAngles(q);
    ASSERT_NEAR(std::abs(glm::dot(math::Euler(e), q)), 1.0f, 1e-5f) << i;
  }
}

TEST(MathTest, LookRotationPointsForwardWithUpAsCloseAsItCan) {
  ExpectRot(math::LookRotation({1, 0, 0}), math::Euler(0, 90, 0));
  // The length of the direction does not matter, only where it points.
  ExpectRot(math::LookRotation({0, 0, -3}), math::Euler(0, 180, 0));
  ExpectRot(math::LookRotation({0, 0, 1}), math::Identity());
  const Vector3 dirs[] = {{1, 2, 3}, {-4, 0.5f, 1}, {0, -1, 0.01f}, {0.3f, 0.3f, -0.9f}};
  for (Vector3 d : dirs) {
    const Quaternion q = math::LookRotation(d);
    ExpectVec(q * math::kForward, glm::normalize(d));
    EXPECT_NEAR((q * math::kRight).y, 0.0f, 1e-5f);  // no roll: right stays level
    EXPECT_GT((q * math::kUp).y, 0.0f);
  }
  // A given up is honoured as far as it is across the forward direction.
  const Quaternion rolled = math::LookRotation({0, 0, 1}, {1, 0, 0});
  ExpectVec(rolled * math::kForward, {0, 0, 1});
  ExpectVec(rolled * math::kUp, {1, 0, 0});
  // Only the part of up across forward counts: (0, 1, 1) loses its Z part and leaves (0, 1, 0).
  ExpectVec(math::LookRotation({0, 0, 1}, {0, 1, 1}) * math::kUp, {0, 1, 0});
  // Looking straight along up still looks that way.
  ExpectVec(math::LookRotation({0, 1, 0}) * math::kForward, {0, 1, 0});
  // With forward parallel to up the roll is undetermined, so only forward is checked.
  ExpectVec(math::LookRotation({0, -2, 0}) * math::kForward, {0, -1, 0});
  // A zero direction names no rotation and gives the identity.
  ExpectRot(math::LookRotation({0, 0, 0}), math::Identity());
}

TEST(MathTest, AngleAxisNormalisesItsAxis) {
  ExpectVec(math::AngleAxis(90, {0, 5, 0}) * math::kForward, {1, 0, 0});
  ExpectVec(math::AngleAxis(-90, {2, 0, 0}) * math::kForward, {0, 1, 0});
  // A zero axis cannot be normalised and gives the identity, whatever the angle.
  ExpectRot(math::AngleAxis(45, {0, 0, 0}), math::Identity());
  ExpectRot(math::AngleAxis(30, {0, 1, 0}), math::Euler(0, 30, 0));
}

TEST(MathTest, VectorHelpers) {
  EXPECT_FLOAT_EQ(math::Magnitude({3, 4, 12}), 13);
  EXPECT_FLOAT_EQ(math::Distance({1, 1, 1}, {4, 5, 1}), 5);
  ExpectVec(math::Normalized({0, 0, -7}), {0, 0, -1});
  ExpectVec(math::Normalized({1e-6f, 0, 0}), math::kZero);  // too short to have a direction
  // Still long enough to be normalised, so the cutoff lies between this length and the one above.
  ExpectVec(math::Normalized({2e-5f, 0, 0}), {1, 0, 0});
  struct Case {
    float a, b, t, lerp;
  };
  const Case cases[] = {
      {0, 10, 0.25f, 2.5f}, {0, 10, -1, 0}, {0, 10, 2, 10}, {5, -5, 0.5f, 0}, {3, 3, 0.7f, 3}};
  // t is clamped to 0..1, so -1 gives a and 2 gives b.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(math::Lerp(c.a, c.b, c.t), c.lerp) << c.t;
  ExpectVec(math::Lerp(Vector3(0), Vector3(2, 4, 6), 0.5f), {1, 2, 3});
  ExpectVec(math::Lerp(Vector3(0), Vector3(2, 4, 6), 1.5f), {2, 4, 6});
  EXPECT_EQ(math::Clamp01(-0.5f), 0.0f);
  EXPECT_EQ(math::Clamp01(0.25f), 0.25f);
  EXPECT_EQ(math::Clamp01(3.0f), 1.0f);
  EXPECT_EQ(Color{}, (Color{1, 1, 1, 1}));
  // Alpha takes part in the comparison.
  EXPECT_FALSE((Color{1, 0, 0, 1}) == (Color{1, 0, 0, 0.5f}));
}

}  // namespace
}  // namespace valdrek
