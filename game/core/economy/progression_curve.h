#pragma once
// The level curve behind every price, health, damage and income value:
// C(n) = (s + sum over i = 1..n of (i + a * p^(i / d))) / 4, in LargeNumber.
#include "engine/numbers/large_number.h"

namespace valdrek {

class ProgressionCurve {
 public:
  enum class Terms { kExact, kRoundedDown };

  // Levels up to here are summed term by term, exactly as the designers' numbers were
  // tuned; above it the rest of the sum is its closed form (an arithmetic and a geometric
  // series), so any level a file may hold costs a few microseconds, not a loop per level.
  static constexpr int kTermByTermLevels = 1000;

  // C(level) for factor a, base p, divisor d and start value s; levels below 1 give s / 4.
  // kRoundedDown floors each term before it is added (in the term-by-term part; beyond
  // it a term's fraction is below the sum's precision). i / d is a single-precision
  // quotient widened to double. A d of 0 makes i / d infinite: the power saturates for
  // p > 1 and is 0 or 1 otherwise; nothing crashes (such assets are refused at load).
  static LargeNumber Sum(int level, float additionMultiplier, float powerMultiplier,
                         float divisionMultiplier, const LargeNumber& startValue,
                         Terms terms = Terms::kExact);

  // level + offset, clamped to the int range (bad content can hold any offset).
  static int OffsetLevel(int level, int offset);
};

}  // namespace valdrek
