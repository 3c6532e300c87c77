#include "game/core/economy/progression_curve.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace valdrek {

LargeNumber ProgressionCurve::Sum(int level, float additionMultiplier, float powerMultiplier,
                                  float divisionMultiplier, const LargeNumber& startValue,
                                  Terms terms) {
  const LargeNumber factor(additionMultiplier);
  const LargeNumber base(static_cast<double>(powerMultiplier));
  LargeNumber sum = startValue;
  for (int i = 1; i <= level; ++i) {
    // Single precision on purpose: the designers' numbers were tuned against it.
    const float quotient = static_cast<float>(i) / divisionMultiplier;
    const LargeNumber power = base.Pow(static_cast<double>(quotient));
    LargeNumber term = LargeNumber(i) + factor * power;
    if (terms == Terms::kRoundedDown) term = term.Floor();
    sum = sum + term;
    if (i == std::numeric_limits<int>::max()) break;  // ++i would overflow
  }
  return sum / LargeNumber(4);
}

int ProgressionCurve::OffsetLevel(int level, int offset) {
  const int64_t sum = static_cast<int64_t>(level) + offset;
  return static_cast<int>(
      std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace valdrek
