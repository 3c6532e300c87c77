/*
 * Evaluates an asset's level curve: the level asked for is shifted by the asset's starting level,
 * then the curve is summed with the asset's own constants. Nothing is cached, so a changed
 * constant shows in the next call.
 */
#include "game/core/economy/xp_data.h"

#include "engine/content/registration.h"
#include "game/core/economy/progression_curve.h"

namespace valdrek {

LargeNumber XPData::GetXP(int level) const {
  return calculateRequiredXp_largeNumber(ProgressionCurve::OffsetLevel(level, startingLevel),
                                         additionMultiplier, powerMultiplier, divisionMultiplier,
                                         startValue);
}

// The parameters hide the fields of the same names, so the sum uses what the caller passes and
// none of the asset's own constants.
LargeNumber XPData::calculateRequiredXp_largeNumber(int level, float additionMultiplier,
                                                    float powerMultiplier, float divisionMultiplier,
                                                    LargeNumber startingValue) const {
  return ProgressionCurve::Sum(level, additionMultiplier, powerMultiplier, divisionMultiplier,
                               startingValue);
}

void XPData::Reflect(TypeBuilder<XPData>& t) {
  t.Field("additionMultiplier", &XPData::additionMultiplier)
      .Field("powerMultiplier", &XPData::powerMultiplier)
      .Field("divisionMultiplier", &XPData::divisionMultiplier)
      .Field("startValue", &XPData::startValue)
      .Field("startingLevel", &XPData::startingLevel)
      .Field("shipName", &XPData::shipName)
      .Field("weaponIndex", &XPData::weaponIndex)
      .Validate([](const XPData& d) {
        // A non-empty string is the complaint; an empty one accepts the asset.
        return d.divisionMultiplier == 0 ? std::string("divisionMultiplier must not be 0")
                                         : std::string();
      });
}

}  // namespace valdrek
