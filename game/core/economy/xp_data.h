#pragma once
// XPData: the constants of one level curve (a price, the planet's health, a weapon's
// damage or income), set per asset by the designers.
#include <string>

#include "engine/content/asset.h"
#include "engine/numbers/large_number.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class XPData : public Asset {
 public:
  float additionMultiplier = 300;  // factor of the exponential part
  float powerMultiplier = 20;      // base of the exponential part
  float divisionMultiplier = 7;    // levels over which the exponential part grows p-fold
  LargeNumber startValue = 0;      // constant added to the sum
  int startingLevel = 0;           // offset added to every level asked for
  std::string shipName;            // ship level an upgrade asset belongs to
  int weaponIndex = 0;             // weapon (ship) index an upgrade asset raises

  // The curve at level + startingLevel with this asset's constants.
  LargeNumber GetXP(int level) const;
  // The curve sum at `level` from `startingValue`; see ProgressionCurve::Sum.
  LargeNumber calculateRequiredXp_largeNumber(int level, float additionMultiplier,
                                              float powerMultiplier, float divisionMultiplier,
                                              LargeNumber startingValue) const;

  static void Reflect(TypeBuilder<XPData>& t);
};

}  // namespace valdrek
