#pragma once
// WeaponData: one weapon index's name, dent size per level and its level curve.
#include <string>

#include "engine/content/asset.h"
#include "engine/numbers/large_number.h"
#include "game/core/economy/weapon_damage.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class WeaponData : public Asset {
 public:
  std::string weaponName;
  WeaponDamage weaponDamages;
  float additionMultiplier = 300;
  float powerMultiplier = 20;
  float divisionMultiplier = 7;
  LargeNumber startValue = 0;
  int startingLevel = 0;

  // Damage_Radius + ToAdd_Radius * max(level, 1), in single precision.
  float GetRadius(int level) const;
  // Damage_Depth + ToAdd_depth * max(level, 1), in single precision.
  float GetDepth(int level) const;
  // The curve at startingLevel + max(level, 1): levels 0 and 1 give the same value.
  LargeNumber GetXP(int level) const;
  // The curve sum at `level` from `startingValue`; see ProgressionCurve::Sum.
  LargeNumber calculateRequiredXp_largeNumber(int level, float additionMultiplier,
                                              float powerMultiplier, float divisionMultiplier,
                                              LargeNumber startingValue) const;

  static void Reflect(TypeBuilder<WeaponData>& t);
};

}  // namespace valdrek
