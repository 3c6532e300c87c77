#include "game/core/economy/progression_curve.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/content_library.h"
#include "game/core/economy/item_data.h"
#include "game/core/economy/weapon_data.h"
#include "game/core/economy/xp_data.h"
#include "tests/game/core/core_world.h"

namespace valdrek {
namespace {

using Terms = ProgressionCurve::Terms;

// The sum term by term in doubles, as an independent reference.
double Reference(int level, double a, double p, float d, Terms terms) {
  double sum = 0;
  for (int i = 1; i <= level; ++i) {
    double term = i;
    if (a != 0) term += a * std::pow(p, static_cast<double>(static_cast<float>(i) / d));
    if (terms == Terms::kRoundedDown) term = std::floor(term);
    sum += term;
  }
  return sum / 4;
}

::testing::AssertionResult NearRelative(const LargeNumber& actual, double expected,
                                        double relative) {
  const double a = actual.ToDouble();
  if (std::fabs(a - expected) <= relative * std::fabs(expected))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << actual.ToString() << " is not within " << relative << " of " << expected;
}

struct CurveCase {
  const char* name;
  float a, p, d;
  Terms terms;
};

TEST(ProgressionCurveTest, BeyondTheTermByTermLevelsTheClosedFormContinuesTheSum) {
  const CurveCase cases[] = {
      {"growing", 300, 2, 7, Terms::kExact},
      {"growing rounded down", 300, 2, 7, Terms::kRoundedDown},
      {"shrinking powers", 50, 0.5f, 3, Terms::kExact},
      {"flat powers", 10, 1, 7, Terms::kExact},
      {"negative divisor", 100, 3, -5, Terms::kExact},
      {"no powers", 0, 20, 7, Terms::kExact},
  };
  const int k = ProgressionCurve::kTermByTermLevels;
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Up to where the growing reference still fits a double.
    for (int level : {k, k + 1, k + 2, 2 * k, 7000}) {
      SCOPED_TRACE(level);
      const LargeNumber sum = ProgressionCurve::Sum(level, c.a, c.p, c.d, LargeNumber(8), c.terms);
      // Beyond the switch the powers step by the exact ratio p^(1/d) rather than by
      // single-precision quotients, and floors are left out: close, not bit for bit.
      EXPECT_TRUE(NearRelative(sum, 2 + Reference(level, c.a, c.p, c.d, c.terms), 1e-5));
    }
    // The sum keeps growing across the switch.
    EXPECT_GT(ProgressionCurve::Sum(k + 1, c.a, c.p, c.d, 0, c.terms),
              ProgressionCurve::Sum(k, c.a, c.p, c.d, 0, c.terms));
  }
}

TEST(ProgressionCurveTest, TheLargestLevelsAreClosedFormValues) {
  const int max = std::numeric_limits<int>::max();
  // Linear part alone: n (n + 1) / 8.
  const double n = max;
  EXPECT_TRUE(NearRelative(ProgressionCurve::Sum(max, 0, 20, 7, 0), n * (n + 1) / 8, 1e-12));
  // Shrinking powers converge: a p^(1/d) / (1 - p^(1/d)) / 4 beyond the linear part.
  const double r = std::pow(0.5, 1.0 / 3.0);
  EXPECT_TRUE(NearRelative(ProgressionCurve::Sum(max, 50, 0.5f, 3, 0),
                           n * (n + 1) / 8 + 50 * r / (1 - r) / 4, 1e-9));
  // Growing powers saturate the exponent range instead of looping for ever.
  const LargeNumber top = ProgressionCurve::Sum(max, 300, 20, 7, 0);
  EXPECT_LE(top.exponent(), LargeNumber::kMaxExponent);
  EXPECT_GT(top, ProgressionCurve::Sum(1000000, 300, 20, 7, 0));
  // A divisor of 0 (refused at load, but possible in code) gives the same power each term.
  EXPECT_GT(ProgressionCurve::Sum(max, 300, 20, 0, 0), LargeNumber::FromParts(1, 1000));
}

TEST(ProgressionCurveTest, EveryCurveAssetAnswersAtTheLargestLevel) {
  const int max = std::numeric_limits<int>::max();
  const XPData xp;
  const ItemData item;
  const WeaponData weapon;
  EXPECT_GT(xp.GetXP(max), xp.GetXP(max - 1));
  EXPECT_GT(item.LevelUpgradePrice(max), item.LevelUpgradePrice(max / 2));
  EXPECT_GT(weapon.GetXP(max), weapon.GetXP(5000));
}

// A divisor of 0 makes every power infinite: each of the three curve assets refuses it at
// load with one line naming the file and the field.
TEST(CurveAssetTest, ADivisorOfZeroIsRefusedForEveryCurveType) {
  gamecore_test::RegisterCoreTestTypes();
  for (const char* type : {"XPData", "ItemData", "WeaponData"}) {
    SCOPED_TRACE(type);
    gamecore_test::CoreContent content;
    content.Write("assets/zero.json", std::string(R"({"type": ")") + type +
                                          R"(", "fields": {"divisionMultiplier": 0}})");
    content.Write("assets/fine.json", std::string(R"({"type": ")") + type +
                                          R"(", "fields": {"divisionMultiplier": 0.5}})");
    auto world = content.MakeWorld();
    EXPECT_EQ(world->content().LoadAsset("assets/zero"), nullptr);
    const auto errors = gamecore_test::Lines(world->log(), LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << gamecore_test::Joined(errors);
    EXPECT_NE(errors[0].find((content.root() / "assets/zero.json").string()), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find("divisionMultiplier must not be 0"), std::string::npos) << errors[0];
    EXPECT_NE(world->content().LoadAsset("assets/fine"), nullptr);
  }
}

}  // namespace
}  // namespace valdrek
