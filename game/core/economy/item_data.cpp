/*
 * Prices an upgrade level through ProgressionCurve::Sum with each term floored; levels below 1
 * give startValue / 4.
 */
#include "game/core/economy/item_data.h"

#include "game/core/economy/progression_curve.h"

namespace valdrek {

LargeNumber ItemData::LevelUpgradePrice(int level) const {
  return calculateRequiredXp_largeNumber(level, additionMultiplier, powerMultiplier,
                                         divisionMultiplier, startValue);
}

LargeNumber ItemData::calculateRequiredXp_largeNumber(int level, float additionMultiplier,
                                                      float powerMultiplier,
                                                      float divisionMultiplier,
                                                      LargeNumber startingValue) const {
  // With the default constants level 1 has the single term 1 + 300 * 20^(1/7), about 461.24. It is
  // floored to 461 and then divided by 4, giving 115.25, so the price itself can keep a fraction.
  return ProgressionCurve::Sum(level, additionMultiplier, powerMultiplier, divisionMultiplier,
                               startingValue, ProgressionCurve::Terms::kRoundedDown);
}

}  // namespace valdrek
