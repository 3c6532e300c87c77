/*
 * Prices an item level by handing the asset's constants to the shared progression curve, with each
 * term rounded down. LevelUpgradePrice supplies the constants, and calculateRequiredXp_largeNumber
 * takes them as arguments, so it can also be asked about other curves.
 */
#include "game/core/economy/item_data.h"

#include "engine/content/registration.h"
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
  // Only the terms are floored, not the final division by 4. With the default constants, level 1
  // has the term 1 + 300 * 20^(1/7), about 461.24, which becomes 461 and gives 115.25.
  return ProgressionCurve::Sum(level, additionMultiplier, powerMultiplier, divisionMultiplier,
                               startingValue, ProgressionCurve::Terms::kRoundedDown);
}

void ItemData::Reflect(TypeBuilder<ItemData>& t) {
  t.Field("additionMultiplier", &ItemData::additionMultiplier)
      .Field("powerMultiplier", &ItemData::powerMultiplier)
      .Field("divisionMultiplier", &ItemData::divisionMultiplier)
      .Field("startValue", &ItemData::startValue)
      .Validate([](const ItemData& d) {
        // The curve divides every level by this value, so 0 would make its exponents infinite.
        return d.divisionMultiplier == 0 ? std::string("divisionMultiplier must not be 0")
                                         : std::string();
      });
}

}  // namespace valdrek
