/*
 * Checks the values of the three curve assets against worked numbers. A curve adds i + a * p^(i /
 * d) for i from 1 to the level plus the starting level, adds the start value and divides by 4.
 * XPData keeps the terms exact, ItemData rounds each one down, and WeaponData counts the level as
 * at least 1 and also gives a radius and depth. Default-built assets serve as the reference that
 * shifted or raised ones are compared with.
 */
#include "game/core/economy/xp_data.h"

#include <cmath>

#include <gtest/gtest.h>

#include "game/core/economy/item_data.h"
#include "game/core/economy/weapon_data.h"

namespace valdrek {
namespace {

// |actual - expected| <= relative * |expected|, compared in LargeNumber so huge values work.
testing::AssertionResult NearRelative(const LargeNumber& actual, double expected, double relative) {
  const double a = actual.ToDouble();
  // The limit scales with the expected value, so an expected 0 accepts nothing but exactly 0, as
  // the level 0 row of the worked values needs.
  if (std::fabs(a - expected) <= relative * std::fabs(expected)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << actual.ToString() << " is not within " << relative << " of " << expected;
}

// Later tests build on these defaults: their worked numbers assume a = 300, p = 20 and d = 7.
TEST(XPDataTest, DefaultsMatchTheDesignersStartingPoint) {
  const XPData xp;
  EXPECT_EQ(xp.additionMultiplier, 300.0f);
  EXPECT_EQ(xp.powerMultiplier, 20.0f);
  EXPECT_EQ(xp.divisionMultiplier, 7.0f);
  EXPECT_TRUE(xp.startValue.IsZero());
  EXPECT_EQ(xp.startingLevel, 0);
  EXPECT_EQ(xp.shipName, "");
  EXPECT_EQ(xp.weaponIndex, 0);

  const WeaponData weapon;
  EXPECT_EQ(weapon.weaponName, "");
  EXPECT_EQ(weapon.additionMultiplier, 300.0f);
  EXPECT_EQ(weapon.powerMultiplier, 20.0f);
  EXPECT_EQ(weapon.divisionMultiplier, 7.0f);
  EXPECT_TRUE(weapon.startValue.IsZero());
  EXPECT_EQ(weapon.startingLevel, 0);

  const ItemData item;
  EXPECT_EQ(item.additionMultiplier, 300.0f);
  EXPECT_EQ(item.powerMultiplier, 20.0f);
  EXPECT_EQ(item.divisionMultiplier, 7.0f);
  EXPECT_TRUE(item.startValue.IsZero());
}

TEST(XPDataTest, WorkedValuesWithTheDefaults) {
  struct Case {
    int level;
    double xp;
    double price;
    double relative;
  };
  const Case cases[] = {
      {0, 0, 0, 0},
      {1, 115.30956, 115.25, 1e-6},
      {2, 292.32558, 292.25, 1e-6},
      {5, 1618.8984, 1618.5, 1e-6},
      {10, 15354.126, 15353.25, 1e-6},
      {20, 1123164.6, 1123162.5, 1e-6},
      {50, 4.2301e11, 4.2301e11, 1e-4},
  };
  const XPData xp;
  const ItemData item;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Level 1 is (1 + 300 * 20^(1/7)) / 4 = 461.238 / 4 = 115.30956. The item price floors the
    // term first: 461 / 4 = 115.25. The tolerance of 1e-6 is tight enough to tell the two apart up
    // to level 20.
    EXPECT_TRUE(NearRelative(xp.GetXP(c.level), c.xp, c.relative));
    EXPECT_TRUE(NearRelative(item.LevelUpgradePrice(c.level), c.price, c.relative));
  }
  // The rounded-down prices are whole quarters.
  for (int level : {1, 2, 5, 10, 20}) {
    // Undoing the division by 4 gives back the sum of floored terms, which must be whole.
    const LargeNumber four_times = item.LevelUpgradePrice(level) * LargeNumber(4);
    EXPECT_EQ(four_times, four_times.Floor()) << "level " << level;
  }
}

TEST(XPDataTest, TermsOfTheSum) {
  const XPData xp;
  const LargeNumber four(4);
  const LargeNumber term1 = xp.GetXP(1) * four;
  // Neighbouring levels differ by one term. At i = 7 the exponent is exactly 1, so the term is 7 +
  // 300 * 20 = 6007.
  const LargeNumber term7 = (xp.GetXP(7) - xp.GetXP(6)) * four;
  EXPECT_TRUE(NearRelative(term1, 461.23823, 1e-6));
  EXPECT_TRUE(NearRelative(term7, 6007, 1e-9));

  // The exponent i / d is a single-precision quotient: 1/7 in float, not in double.
  const double float_quotient = static_cast<double>(1.0f / 7.0f);
  EXPECT_TRUE(NearRelative(term1, 1 + 300 * std::pow(20.0, float_quotient), 1e-14));
  // The float quotient is off by about 6e-9, which moves the term by about 2e-8 of its value: far
  // outside 1e-14 and still visible at 1e-9. Computing the quotient in double would therefore fail
  // here.
  EXPECT_FALSE(NearRelative(term1, 1 + 300 * std::pow(20.0, 1.0 / 7.0), 1e-9));
}

TEST(XPDataTest, LevelsBelowOneGiveAQuarterOfTheStartValue) {
  XPData xp;
  EXPECT_TRUE(xp.GetXP(0).IsZero());
  EXPECT_TRUE(xp.GetXP(-5).IsZero());
  xp.startValue = 400;
  // No terms are summed, which leaves 400 / 4.
  EXPECT_EQ(xp.GetXP(0), LargeNumber(100));
  EXPECT_EQ(xp.GetXP(-1000), LargeNumber(100));
  xp.startingLevel = -3;
  // The shift is applied before the terms are counted: 3 - 3 = 0 leaves none, although the level
  // itself is above 0.
  EXPECT_EQ(xp.GetXP(3), LargeNumber(100));
}

TEST(XPDataTest, StartValueAddsAQuarterOfItself) {
  XPData plain;
  XPData raised;
  raised.startValue = 400;
  ItemData plain_item;
  ItemData raised_item;
  raised_item.startValue = 400;
  for (int level : {1, 2, 5, 20, 50}) {
    SCOPED_TRACE(level);
    // At level 50 both values are near 4.2e11, so their difference carries visible rounding and is
    // not compared exactly.
    EXPECT_TRUE(NearRelative(raised.GetXP(level) - plain.GetXP(level), 100, 1e-6));
    EXPECT_TRUE(NearRelative(
        raised_item.LevelUpgradePrice(level) - plain_item.LevelUpgradePrice(level), 100, 1e-6));
  }
}

TEST(XPDataTest, StartingLevelShiftsTheCurve) {
  XPData shifted;
  shifted.startingLevel = 3;
  const XPData plain;
  // 2 + 3 = 5 terms; in the next line -3 + 3 = 0 terms.
  EXPECT_EQ(shifted.GetXP(2), plain.GetXP(5));
  EXPECT_EQ(shifted.GetXP(-3), plain.GetXP(0));
}

TEST(XPDataTest, HighLevelsGoFarBeyondTheDoubleIntegers) {
  const XPData xp;
  EXPECT_TRUE(NearRelative(xp.GetXP(100), 8.3e20, 0.01));
  const LargeNumber level_5000 = xp.GetXP(5000);
  // Far past the double range: the geometric tail 75 * 20^(5000/7) / (1 - 20^(-1/7)),
  // about 10^931, still a plain value.
  const double expected_log10 = std::log10(75.0) + 5000.0 / 7.0 * std::log10(20.0) -
                                std::log10(1.0 - std::pow(20.0, -1.0 / 7.0));
  const double log10_value =
      std::log10(level_5000.mantissa()) + static_cast<double>(level_5000.exponent());
  // The value does not fit a double, so its base-10 logarithm is compared, taken from mantissa and
  // exponent. The linear part, about 3e6, vanishes beside 10^931 and is left out of the
  // expectation.
  EXPECT_NEAR(log10_value, expected_log10, 1e-3);
  EXPECT_GT(level_5000, xp.GetXP(4999));
}

TEST(XPDataTest, CalculateTakesItsOwnConstants) {
  // Arguments are level, a, p, d and start value. The asset's own fields play no part: with its
  // default a of 300 the first result would be far above 1.5.
  const XPData xp;
  // a 0 leaves the linear part: (1 + 2 + 3) / 4.
  EXPECT_EQ(xp.calculateRequiredXp_largeNumber(3, 0, 20, 7, 0), LargeNumber(1.5));
  // p 1 makes every exponential term a: ((1 + 10) + (2 + 10)) / 4.
  EXPECT_EQ(xp.calculateRequiredXp_largeNumber(2, 10, 1, 7, 0), LargeNumber(5.75));
  // d 1 and p 2: terms 1 + 2 and 2 + 4, from 2.
  EXPECT_EQ(xp.calculateRequiredXp_largeNumber(2, 1, 2, 1, 2), LargeNumber(2.75));
  const ItemData item;
  // Floors each term: 1 + 0.5^(1) = 1.5 -> 1, 2 + 0.25 -> 2.
  EXPECT_EQ(item.calculateRequiredXp_largeNumber(2, 1, 0.5f, 1, 0), LargeNumber(0.75));
}

TEST(XPDataTest, ZeroDivisionMultiplierDoesNotCrash) {
  XPData xp;
  xp.divisionMultiplier = 0;
  const LargeNumber value = xp.GetXP(3);
  // Dividing by 0 makes the exponent infinite. The result must still be an ordinary, huge value
  // within the exponent range.
  EXPECT_GT(value, LargeNumber::FromParts(1, 1000));
  EXPECT_LE(value.exponent(), LargeNumber::kMaxExponent);
  // Level 0 has no terms, so the divisor is never used.
  EXPECT_TRUE(xp.GetXP(0).IsZero());

  ItemData item;
  item.divisionMultiplier = 0;
  EXPECT_GT(item.LevelUpgradePrice(2), LargeNumber(0));
  WeaponData weapon;
  weapon.divisionMultiplier = 0;
  EXPECT_GT(weapon.GetXP(1), LargeNumber(0));
}

TEST(WeaponDataTest, LevelsZeroAndOneShareTheCurve) {
  WeaponData weapon;
  const XPData xp;
  EXPECT_EQ(weapon.GetXP(0), weapon.GetXP(1));
  EXPECT_EQ(weapon.GetXP(-7), weapon.GetXP(1));
  EXPECT_EQ(weapon.GetXP(1), xp.GetXP(1));
  EXPECT_EQ(weapon.GetXP(10), xp.GetXP(10));
  weapon.startingLevel = 2;
  // The level is raised to 1 before the starting level is added: 1 + 2 = 3. Raising it afterwards
  // would give 0 + 2 = 2 and another value.
  EXPECT_EQ(weapon.GetXP(0), xp.GetXP(3));
  EXPECT_EQ(weapon.GetXP(3), xp.GetXP(5));
}

TEST(WeaponDataTest, RadiusAndDepthGrowPerLevelFromLevelOne) {
  WeaponData weapon;
  // Order: base radius, base depth, radius per level, depth per level. Level 7 gives a radius of
  // 0.1 + 0.2 * 7 = 1.5 and a depth of 0.3 + 0.05 * 7 = 0.65.
  weapon.weaponDamages = {0.1f, 0.3f, 0.2f, 0.05f};
  const float radius_1 = 0.1f + 0.2f;
  const float depth_1 = 0.3f + 0.05f;
  for (int level : {-3, 0, 1}) {
    SCOPED_TRACE(level);
    EXPECT_EQ(weapon.GetRadius(level), radius_1);
    EXPECT_EQ(weapon.GetDepth(level), depth_1);
  }
  for (int level : {2, 7, 1000}) {
    SCOPED_TRACE(level);
    const float steps = static_cast<float>(level);
    // Compared exactly, so the expectation repeats the calculation in float, with the level
    // converted first.
    EXPECT_EQ(weapon.GetRadius(level), 0.1f + 0.2f * steps);
    EXPECT_EQ(weapon.GetDepth(level), 0.3f + 0.05f * steps);
  }
}

}  // namespace
}  // namespace valdrek
