/*
 * Checks EvaluateEase from four sides: fixed values at chosen times, exact end values with
 * clamping, the meaning of Unset, and the symmetry between In and Out curves. The value table pins
 * down the shape of some curves, while the loop over the enum and the mirror pairs reach curves
 * that the table leaves out.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <string>

namespace valdrek {
namespace {

TEST(TweenEaseTest, StandardCurvesAtQuarterHalfAndEnd) {
  struct Case {
    TweenEase ease;
    const char* name;
    float t;
    float expected;
  };
  // Expected values are worked out by hand from the curve formulas. OutBounce at 0.25 is still in
  // its first arc, 7.5625 * 0.25^2 = 0.47265625; at 0.5 it is in the second, 7.5625 * (0.5 -
  // 1.5/2.75)^2 + 0.75 = 0.765625. OutElastic at 0.5 is 1 + 2^-5 * sin(150 degrees) = 1.015625, so
  // it too goes past the end.
  const Case cases[] = {
      {TweenEase::Linear, "Linear", 0.25f, 0.25f},
      {TweenEase::InSine, "InSine", 0.25f, 0.0761205f},  // 1 - cos(pi/8)
      {TweenEase::InSine, "InSine", 0.5f, 0.2928932f},   // 1 - cos(pi/4)
      {TweenEase::InSine, "InSine", 1.0f, 1.0f},
      {TweenEase::OutSine, "OutSine", 0.25f, 0.3826834f},  // sin(pi/8)
      {TweenEase::OutSine, "OutSine", 0.5f, 0.7071068f},
      {TweenEase::OutSine, "OutSine", 1.0f, 1.0f},
      {TweenEase::InOutSine, "InOutSine", 0.25f, 0.1464466f},  // -(cos(pi/4) - 1) / 2
      {TweenEase::InOutSine, "InOutSine", 0.5f, 0.5f},
      {TweenEase::InOutSine, "InOutSine", 0.75f, 0.8535534f},
      {TweenEase::InOutSine, "InOutSine", 1.0f, 1.0f},
      {TweenEase::InQuad, "InQuad", 0.5f, 0.25f},
      {TweenEase::OutQuad, "OutQuad", 0.25f, 0.4375f},
      {TweenEase::OutQuad, "OutQuad", 0.5f, 0.75f},
      {TweenEase::InOutQuad, "InOutQuad", 0.25f, 0.125f},
      {TweenEase::InOutQuad, "InOutQuad", 0.75f, 0.875f},
      {TweenEase::InCubic, "InCubic", 0.5f, 0.125f},
      {TweenEase::OutCubic, "OutCubic", 0.5f, 0.875f},
      {TweenEase::InOutCubic, "InOutCubic", 0.25f, 0.0625f},
      {TweenEase::InOutCubic, "InOutCubic", 0.75f, 0.9375f},
      {TweenEase::OutBack, "OutBack", 0.5f, 1.0876975f},  // overshoots the end
      {TweenEase::InBack, "InBack", 0.5f, -0.0876975f},   // pulls back first
      {TweenEase::OutBounce, "OutBounce", 0.25f, 0.47265625f},
      {TweenEase::OutBounce, "OutBounce", 0.5f, 0.765625f},
      {TweenEase::OutElastic, "OutElastic", 0.25f, 0.9116117f},
      {TweenEase::OutElastic, "OutElastic", 0.5f, 1.015625f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 2e-6f) << c.name << " at " << c.t;
  }
}

TEST(TweenEaseTest, EveryCurveStartsAtZeroEndsAtOneAndClampsTime) {
  // Walks the enum by integer value, so a curve is covered only if its value lies between Unset
  // and InOutBounce.
  for (int e = static_cast<int>(TweenEase::Unset); e <= static_cast<int>(TweenEase::InOutBounce);
       ++e) {
    const auto ease = static_cast<TweenEase>(e);
    // The ends are compared exactly, without a tolerance, so a finished ease leaves no rounding
    // error behind.
    EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f) << "ease " << e;
    EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f) << "ease " << e;
    EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f) << "ease " << e;
    EXPECT_EQ(EvaluateEase(ease, 2.0f), 1.0f) << "ease " << e;
    // Close to the ends every curve is close to its end values.
    EXPECT_NEAR(EvaluateEase(ease, 0.999f), 1.0f, 0.05f) << "ease " << e;
  }
}

TEST(TweenEaseTest, UnsetIsTheDefaultOutQuad) {
  EXPECT_EQ(kDefaultTweenEase, TweenEase::OutQuad);
  for (float t : {0.1f, 0.25f, 0.5f, 0.9f})
    EXPECT_EQ(EvaluateEase(TweenEase::Unset, t), EvaluateEase(TweenEase::OutQuad, t));
}

TEST(TweenEaseTest, InAndOutCurvesMirrorEachOther) {
  const std::pair<TweenEase, TweenEase> pairs[] = {
      {TweenEase::InSine, TweenEase::OutSine},       {TweenEase::InQuad, TweenEase::OutQuad},
      {TweenEase::InCubic, TweenEase::OutCubic},     {TweenEase::InQuart, TweenEase::OutQuart},
      {TweenEase::InQuint, TweenEase::OutQuint},     {TweenEase::InCirc, TweenEase::OutCirc},
      {TweenEase::InBack, TweenEase::OutBack},       {TweenEase::InBounce, TweenEase::OutBounce},
      {TweenEase::InElastic, TweenEase::OutElastic}, {TweenEase::InExpo, TweenEase::OutExpo},
  };
  // An In curve is its Out curve turned by half a circle: InQuad at 0.3 is 0.09, and OutQuad at
  // 0.7 is 0.91.
  for (const auto& [in, out] : pairs)
    for (float t : {0.1f, 0.3f, 0.5f, 0.8f})
      EXPECT_NEAR(EvaluateEase(in, t), 1.0f - EvaluateEase(out, 1.0f - t), 1e-5f)
          << static_cast<int>(in) << " at " << t;
}

}  // namespace
}  // namespace valdrek
