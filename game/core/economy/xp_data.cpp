/*
 * Evaluates one asset's level curve without rounding its terms. Unlike WeaponData::GetXP, the
 * lookup does not raise the level to 1 first.
 */
#include "game/core/economy/xp_data.h"

#include "game/core/economy/progression_curve.h"

namespace valdrek {

LargeNumber XPData::GetXP(int level) const {
  // With startingLevel 3, level 2 sums five terms. A total below 1 sums none and gives startValue
  // / 4.
  return calculateRequiredXp_largeNumber(ProgressionCurve::OffsetLevel(level, startingLevel),
                                         additionMultiplier, powerMultiplier, divisionMultiplier,
                                         startValue);
}

LargeNumber XPData::calculateRequiredXp_largeNumber(int level, float additionMultiplier,
                                                    float powerMultiplier, float divisionMultiplier,
                                                    LargeNumber startingValue) const {
  return ProgressionCurve::Sum(level, additionMultiplier, powerMultiplier, divisionMultiplier,
                               startingValue);
}

}  // namespace valdrek
