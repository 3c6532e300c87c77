#pragma once
// ItemData: a level curve whose terms are rounded down; no level offset.
#include "engine/content/asset.h"
#include "engine/numbers/large_number.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class ItemData : public Asset {
 public:
  float additionMultiplier = 300;
  float powerMultiplier = 20;
  float divisionMultiplier = 7;
  LargeNumber startValue = 0;

  // The rounded-down curve at `level` with this asset's constants.
  LargeNumber LevelUpgradePrice(int level) const;
  // The curve sum at `level` from `startingValue`, each term floored before it is added.
  LargeNumber calculateRequiredXp_largeNumber(int level, float additionMultiplier,
                                              float powerMultiplier, float divisionMultiplier,
                                              LargeNumber startingValue) const;

  static void Reflect(TypeBuilder<ItemData>& t);
};

}  // namespace valdrek
