/*
 * Turns a time fraction into eased progress without keeping state. EvaluateEase settles the ends
 * itself and hands only fractions strictly between 0 and 1 to Evaluate, which holds one closed
 * formula per curve. The three bounce curves share OutBounce, mirrored or halved as needed.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace valdrek {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;

// Four parabolas of equal curvature, each shifted so that its low point falls inside its own
// interval. Since n is d squared, neighbouring pieces meet at height 1: at t = 1/d the first gives
// n / (d * d) = 1. Changing one constant alone opens a gap between pieces.
double OutBounce(double t) {
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

double Evaluate(TweenEase ease, double t) {
  switch (ease) {
    // The recursion ends after one step because the default is a real curve; a default of Unset
    // would recurse without end.
    case TweenEase::Unset:
      return Evaluate(kDefaultTweenEase, t);
    case TweenEase::Linear:
      return t;
    case TweenEase::InSine:
      return 1 - std::cos(t * kPi / 2);
    case TweenEase::OutSine:
      return std::sin(t * kPi / 2);
    case TweenEase::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case TweenEase::InQuad:
      return t * t;
    case TweenEase::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case TweenEase::InOutQuad:
      // The InOut curves join a half-size ease-in to its mirror image at t = 0.5: here 0.25 gives
      // 0.125 and 0.75 gives 0.875.
      return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
    case TweenEase::InCubic:
      return t * t * t;
    case TweenEase::OutCubic:
      return 1 - std::pow(1 - t, 3);
    case TweenEase::InOutCubic:
      return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
    case TweenEase::InQuart:
      return std::pow(t, 4);
    case TweenEase::OutQuart:
      return 1 - std::pow(1 - t, 4);
    case TweenEase::InOutQuart:
      return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2;
    case TweenEase::InQuint:
      return std::pow(t, 5);
    case TweenEase::OutQuint:
      return 1 - std::pow(1 - t, 5);
    case TweenEase::InOutQuint:
      return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2;
    case TweenEase::InExpo:
      // At t = 0 this would give 2^-10, about 0.001, so the exact 0 depends on EvaluateEase
      // answering the end itself.
      return std::pow(2, 10 * t - 10);
    case TweenEase::OutExpo:
      return 1 - std::pow(2, -10 * t);
    case TweenEase::InOutExpo:
      return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    case TweenEase::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case TweenEase::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case TweenEase::InOutCirc:
      return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                     : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
    case TweenEase::InElastic:
      return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * (2 * kPi / 3));
    case TweenEase::OutElastic:
      return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * (2 * kPi / 3)) + 1;
    case TweenEase::InOutElastic: {
      const double c = 2 * kPi / 4.5;
      return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c)) / 2
                     : std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c) / 2 + 1;
    }
    case TweenEase::InBack:
      // Dips below 0 before rising: at t = 0.5 it is 0.338 - 0.425, about -0.088.
      return (kBack + 1) * t * t * t - kBack * t * t;
    case TweenEase::OutBack:
      return 1 + (kBack + 1) * std::pow(t - 1, 3) + kBack * std::pow(t - 1, 2);
    case TweenEase::InOutBack:
      return t < 0.5
                 ? (std::pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                 : (std::pow(2 * t - 2, 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    case TweenEase::InBounce:
      // OutBounce played backwards and upside down, so the small bounces come first.
      return 1 - OutBounce(1 - t);
    case TweenEase::OutBounce:
      return OutBounce(t);
    case TweenEase::InOutBounce:
      return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value that matches no enumerator, such as one cast from an int; it then
  // behaves as Linear.
  return t;
}

}  // namespace

// The test !(t > 0) is also true for NaN, which therefore gives 0 instead of reaching the
// formulas.
float EvaluateEase(TweenEase ease, float t) {
  // The ends are exact for every curve, so a finished tween lands on its end value.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return static_cast<float>(Evaluate(ease, t));
}

}  // namespace valdrek
