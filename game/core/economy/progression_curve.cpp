#include "game/core/economy/progression_curve.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace valdrek {

namespace {

// The terms i = first .. last of the sum, i + a * p^(i / d), in closed form.
LargeNumber Tail(int first, int last, const LargeNumber& factor, const LargeNumber& base,
                 float divisionMultiplier) {
  const double count = static_cast<double>(last) - first + 1;
  // i summed from first to last.
  const LargeNumber linear = LargeNumber(count) *
                             LargeNumber(static_cast<double>(first) + static_cast<double>(last)) /
                             LargeNumber(2);
  const LargeNumber start =
      base.Pow(static_cast<double>(static_cast<float>(first) / divisionMultiplier));
  const double step = 1.0 / static_cast<double>(divisionMultiplier);
  LargeNumber powers;
  if (!std::isfinite(step)) {
    // i / 0 is infinite for every i: every term has the same power.
    powers = start * LargeNumber(count);
  } else {
    // A geometric series of ratio p^(1 / d).
    const LargeNumber ratio = base.Pow(step);
    const LargeNumber one(1);
    if (ratio == one || start.IsZero()) {
      powers = start * LargeNumber(count);
    } else {
      powers = start * (ratio.Pow(count) - one) / (ratio - one);
    }
  }
  return linear + factor * powers;
}

}  // namespace

LargeNumber ProgressionCurve::Sum(int level, float additionMultiplier, float powerMultiplier,
                                  float divisionMultiplier, const LargeNumber& startValue,
                                  Terms terms) {
  const LargeNumber factor(additionMultiplier);
  const LargeNumber base(static_cast<double>(powerMultiplier));
  LargeNumber sum = startValue;
  const int exact = std::min(level, kTermByTermLevels);
  for (int i = 1; i <= exact; ++i) {
    // Single precision on purpose: the designers' numbers were tuned against it.
    const float quotient = static_cast<float>(i) / divisionMultiplier;
    const LargeNumber power = base.Pow(static_cast<double>(quotient));
    LargeNumber term = LargeNumber(i) + factor * power;
    if (terms == Terms::kRoundedDown) term = term.Floor();
    sum = sum + term;
  }
  if (level > exact) sum = sum + Tail(exact + 1, level, factor, base, divisionMultiplier);
  return sum / LargeNumber(4);
}

int ProgressionCurve::OffsetLevel(int level, int offset) {
  const int64_t sum = static_cast<int64_t>(level) + offset;
  return static_cast<int>(
      std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace valdrek
