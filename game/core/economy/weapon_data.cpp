/*
 * Turns a weapon level into a dent radius, a dent depth and a curve value. The dent sizes grow
 * linearly from weaponDamages, while GetXP shifts the level by startingLevel and sums the shared
 * curve without rounding its terms. All three raise the level to at least 1 first, so a weapon
 * that was never upgraded already has one step.
 */
#include "game/core/economy/weapon_data.h"

#include <algorithm>

#include "engine/content/registration.h"
#include "game/core/economy/progression_curve.h"

namespace valdrek {

// With a base of 2 and a step of 0.5, levels 0 and 1 both give 2.5 and level 4 gives 4.
float WeaponData::GetRadius(int level) const {
  return weaponDamages.Damage_Radius +
         weaponDamages.ToAdd_Radius * static_cast<float>(std::max(level, 1));
}

float WeaponData::GetDepth(int level) const {
  return weaponDamages.Damage_Depth +
         weaponDamages.ToAdd_depth * static_cast<float>(std::max(level, 1));
}

// The minimum applies before the offset: level 0 with a startingLevel of 10 is read at 11, not 10.
// OffsetLevel keeps an extreme startingLevel from overflowing the sum.
LargeNumber WeaponData::GetXP(int level) const {
  return calculateRequiredXp_largeNumber(
      ProgressionCurve::OffsetLevel(std::max(level, 1), startingLevel), additionMultiplier,
      powerMultiplier, divisionMultiplier, startValue);
}

LargeNumber WeaponData::calculateRequiredXp_largeNumber(int level, float additionMultiplier,
                                                        float powerMultiplier,
                                                        float divisionMultiplier,
                                                        LargeNumber startingValue) const {
  return ProgressionCurve::Sum(level, additionMultiplier, powerMultiplier, divisionMultiplier,
                               startingValue);
}

void WeaponData::Reflect(TypeBuilder<WeaponData>& t) {
  t.Field("weaponName", &WeaponData::weaponName)
      .Field("weaponDamages", &WeaponData::weaponDamages)
      .Field("additionMultiplier", &WeaponData::additionMultiplier)
      .Field("powerMultiplier", &WeaponData::powerMultiplier)
      .Field("divisionMultiplier", &WeaponData::divisionMultiplier)
      .Field("startValue", &WeaponData::startValue)
      .Field("startingLevel", &WeaponData::startingLevel)
      .Validate([](const WeaponData& d) {
        // A zero divisor is reported here because the curve would turn it into infinite exponents.
        return d.divisionMultiplier == 0 ? std::string("divisionMultiplier must not be 0")
                                         : std::string();
      });
}

}  // namespace valdrek
