#pragma once
// The steps that every purchase button shares: the price of a purchase level from the
// button's curve asset, shown on its price text, and the test whether an amount covers it.
#include "engine/numbers/large_number.h"

namespace valdrek {

class Text;
class XPData;

// The curve's value at `level`; zero without a curve asset.
LargeNumber PriceAt(const XPData* curve, int level);
// Writes the price in its short form (nothing without a text).
void ShowPrice(Text* text, const LargeNumber& price);
// Equality counts as enough.
inline bool Covers(const LargeNumber& owned, const LargeNumber& price) {
  return owned >= price;
}
// Whether the level in play has been won: the fleet's purchases stop there.
bool LevelIsWon();

}  // namespace valdrek
