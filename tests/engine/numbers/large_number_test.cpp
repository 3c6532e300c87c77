/*
 * Checks LargeNumber, which holds a value as a decimal mantissa and a separate integer exponent,
 * from building it through arithmetic, comparison, powers and flooring to its two text forms. Most
 * tests walk a table of cases, and the ones that label their rows do so with SCOPED_TRACE, so a
 * failure says which input broke. ExpectStoredForm is the shared check that a result is in its
 * normal form, and the tests run it on built values, sums, differences and powers alike. The tests
 * share no mutable state, so they can run in any order.
 */
#include "engine/numbers/large_number.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace valdrek {
namespace {

// The largest exponent the class stores. The tests below expect exponents above it to be held at
// this value and results below its negative to become zero.
constexpr int64_t kMax = LargeNumber::kMaxExponent;

// One value has one stored form: 250 is mantissa 2.5 with exponent 2, not 25 with 1. Zero is the
// exception to the 1 to 10 range and must carry exponent 0. Comparing mantissas and exponents
// separately, as the tests below do, makes sense because of this rule.
void ExpectStoredForm(const LargeNumber& n) {
  if (n.IsZero()) {
    EXPECT_EQ(n.exponent(), 0);
    // A comparison with 0.0 would accept -0.0, as the two compare equal, so the sign bit is read
    // directly.
    EXPECT_FALSE(std::signbit(n.mantissa()));
    // Zero has to leave here, since its mantissa would fail the lower bound of 1.
    return;
  }
  EXPECT_GE(std::fabs(n.mantissa()), 1.0);
  EXPECT_LT(std::fabs(n.mantissa()), 10.0);
}

// The rows cover both zeros, exact powers of ten, fractions with negative exponents and decimals
// with no exact binary form. -250.0, for instance, must split into -2.5 and 2: the mantissa
// carries the sign, the exponent the size.
TEST(LargeNumberTest, BuildsTheStoredFormFromPlainNumbers) {
  struct Case {
    double value;
    double mantissa;
    int64_t exponent;
  };
  const Case cases[] = {
      {0.0, 0, 0},     {-0.0, 0, 0},      {1.0, 1, 0},       {10.0, 1, 1},
      {0.5, 5, -1},    {-250.0, -2.5, 2}, {9.99, 9.99, 0},   {1125.0, 1.125, 3},
      {1e300, 1, 300}, {0.001, 1, -3},    {1e-300, 1, -300}, {123456.0, 1.23456, 5},
      {0.3, 3, -1},    {1e23, 1, 23},     {-0.07, -7, -2},   {99.0, 9.9, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const LargeNumber n(c.value);
    // EXPECT_DOUBLE_EQ allows a few units in the last place, because scaling by a power of ten may
    // round. The exponent gets no such slack: one off would be a factor of ten.
    EXPECT_DOUBLE_EQ(n.mantissa(), c.mantissa);
    EXPECT_EQ(n.exponent(), c.exponent);
    ExpectStoredForm(n);
  }
  // Integers and floats must reach the same stored value as the equal double. 0.25 is a power of
  // two, so its float and double are the same number.
  EXPECT_EQ(LargeNumber(7), LargeNumber(7.0));
  EXPECT_EQ(LargeNumber(-2000000000), LargeNumber(-2e9));
  EXPECT_EQ(LargeNumber(0.25f), LargeNumber(0.25));
  // The float is widened exactly, not re-rounded to its short decimal.
  EXPECT_EQ(LargeNumber(1.1f), LargeNumber(static_cast<double>(1.1f)));
}

// NaN and the infinities have no mantissa between 1 and 10, so both ways of building turn them
// into zero, even when FromParts is handed an exponent of 5 along with them.
TEST(LargeNumberTest, NonFiniteInputsBuildZero) {
  for (double bad :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity()}) {
    EXPECT_TRUE(LargeNumber(bad).IsZero());
    EXPECT_TRUE(LargeNumber::FromParts(bad, 5).IsZero());
  }
}

// FromParts takes a mantissa of any size and moves the surplus into the exponent: 100 with
// exponent 5 becomes 1 with 7, and 0.001 with 2 becomes 1 with -1. A zero mantissa drops its
// exponent, so 0 with 99 ends as 0 with 0.
TEST(LargeNumberTest, NormalisesMantissasOutsideOneToTen) {
  struct Case {
    double mantissa;
    int64_t exponent;
    double expected_mantissa;
    int64_t expected_exponent;
  };
  const Case cases[] = {
      {10.0, 0, 1, 1},
      {-10.0, 3, -1, 4},
      {0.99, 0, 9.9, -1},
      {100.0, 5, 1, 7},
      {0.0, 99, 0, 0},
      {0.001, 2, 1, -1},
      // Rounding noise just below 10 is 10, never a mantissa of 9.999...
      {std::nextafter(10.0, 0.0), 4, 1, 5},
      {-std::nextafter(10.0, 0.0), 4, -1, 5},
      {std::nextafter(1.0, 0.0), 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mantissa << "e" << c.exponent);
    const LargeNumber n = LargeNumber::FromParts(c.mantissa, c.exponent);
    EXPECT_DOUBLE_EQ(n.mantissa(), c.expected_mantissa);
    EXPECT_EQ(n.exponent(), c.expected_exponent);
    ExpectStoredForm(n);
  }
  // Arithmetic results land on the same form as built values.
  EXPECT_EQ(LargeNumber(5) + LargeNumber(5), LargeNumber(10));
  // The inputs have exponents -1 and 2, and the product must equal a directly built 10 exactly,
  // without leftover noise from 0.1.
  EXPECT_EQ(LargeNumber(0.1) * LargeNumber(100), LargeNumber(10));
  // Both halves are 5 at exponent -1. Their mantissas add up to 10, which is out of range and has
  // to be carried to 1 at exponent 0.
  EXPECT_EQ(LargeNumber(0.5) + LargeNumber(0.5), LargeNumber(1));
  EXPECT_EQ(LargeNumber(1) / LargeNumber(10), LargeNumber::FromParts(1, -1));
}

// Powers of ten are where the exponent changes, so a tiny rounding error there can put the
// mantissa at 10 or just under 1. Each power is tried with the doubles directly below and above it
// and with its negative.
TEST(LargeNumberTest, PowersOfTenAndTheirNeighboursStayInTheStoredForm) {
  // The range runs past the normal doubles at the low end: below about 2.2e-308 values are
  // subnormal and keep fewer digits. 308 is the last whole power of ten a double can hold.
  for (int k = -320; k <= 308; ++k) {
    const double power = std::pow(10.0, k);
    for (double value :
         {power, std::nextafter(power, 0.0), std::nextafter(power, DBL_MAX), -power}) {
      SCOPED_TRACE(testing::Message() << value);
      ExpectStoredForm(LargeNumber(value));
      // Here the same extreme value serves as a mantissa, so normalising has to shift by hundreds
      // of places and add that to the given exponent.
      ExpectStoredForm(LargeNumber::FromParts(value, 5));
    }
  }
}

// Taking a number apart and rebuilding it must give back the same mantissa and exponent, bit for
// bit. Normalising a value that is already normal therefore has to leave it alone, including
// mantissas close to 1 or 10.
TEST(LargeNumberTest, StoredFormRoundTripsExactly) {
  // The fixed seed repeats the generator's sequence in each run. The distributions may still turn
  // that sequence into other values on a different standard library.
  std::mt19937_64 random(1234);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int64_t> exponent(-kMax, kMax);
  std::uniform_real_distribution<double> log_magnitude(-300, 300);
  std::vector<LargeNumber> values = {LargeNumber(),
                                     LargeNumber(1),
                                     LargeNumber(-1),
                                     LargeNumber(DBL_MAX),
                                     LargeNumber(DBL_MIN),
                                     LargeNumber::FromParts(9.99, kMax),
                                     LargeNumber::FromParts(-1, -kMax)};
  // Each turn adds one value through FromParts and one through the double constructor, with
  // alternating signs. Together with the seven fixed ones that makes 4007 values.
  for (int i = 0; i < 2000; ++i) {
    const double sign = i % 2 ? -1.0 : 1.0;
    values.push_back(LargeNumber::FromParts(sign * mantissa(random), exponent(random)));
    // Logarithms between -300 and 300 keep std::pow finite and above the subnormal range.
    values.push_back(LargeNumber(sign * std::pow(10.0, log_magnitude(random))));
  }
  for (const LargeNumber& n : values) {
    const LargeNumber back = LargeNumber::FromParts(n.mantissa(), n.exponent());
    // The comparison is exact on purpose, without a tolerance. ASSERT ends the test at the first
    // mismatch instead of printing thousands of similar ones.
    ASSERT_EQ(back.mantissa(), n.mantissa());
    ASSERT_EQ(back.exponent(), n.exponent());
    ExpectStoredForm(n);
  }
}

// Plain numbers in the rows convert to LargeNumber implicitly. The last row shows the alignment:
// 5e97 is 0.005e100, so the sum is 1.005e100, while the difference 0.995e100 must be carried to
// 9.95e99. The row with exponents of 1000000000000000 cannot be worked out through double at all.
TEST(LargeNumberTest, AddsAndSubtracts) {
  struct Case {
    LargeNumber a;
    LargeNumber b;
    LargeNumber sum;
    LargeNumber difference;
  };
  const Case cases[] = {
      {1, 2, 3, -1},
      {999, 1, 1000, 998},
      {-5, 5, 0, -10},
      {0, 42, 42, -42},
      {42, 0, 42, 42},
      {0.25, 0.5, 0.75, -0.25},
      {1000, 1, 1001, 999},
      {LargeNumber::FromParts(1.5, 1000000000000000), LargeNumber::FromParts(2.5, 1000000000000000),
       LargeNumber::FromParts(4, 1000000000000000), LargeNumber::FromParts(-1, 1000000000000000)},
      {LargeNumber::FromParts(1, 100), LargeNumber::FromParts(5, 97),
       LargeNumber::FromParts(1.005, 100), LargeNumber::FromParts(9.95, 99)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a.ToString() << " and " << c.b.ToString());
    const LargeNumber sum = c.a + c.b;
    const LargeNumber difference = c.a - c.b;
    // Exponents are compared exactly and mantissas within 1e-14, as aligning two numbers may round
    // the last digits. A close mantissa means nothing unless the exponent matches too.
    EXPECT_EQ(sum.exponent(), c.sum.exponent());
    EXPECT_NEAR(sum.mantissa(), c.sum.mantissa(), 1e-14);
    EXPECT_EQ(difference.exponent(), c.difference.exponent());
    EXPECT_NEAR(difference.mantissa(), c.difference.mantissa(), 1e-14);
    ExpectStoredForm(sum);
    ExpectStoredForm(difference);
  }
  // The compound operators accept plain integers on the right: 10 + 5 - 1 = 14.
  LargeNumber total = 10;
  total += 5;
  total -= 1;
  EXPECT_EQ(total, LargeNumber(14));
}

// A double carries about 16 significant digits. At the smallest gap, 18, the small number is
// 9.99e-18 on the scale of the big one's mantissa 1.234, far less than half its last bit, so exact
// equality is the right expectation in both operand orders.
TEST(LargeNumberTest, AddingAFarSmallerNumberLeavesTheLargerUnchanged) {
  const LargeNumber big = LargeNumber::FromParts(1.234, 100);
  for (int64_t gap : {18, 19, 40, 1000}) {
    SCOPED_TRACE(gap);
    const LargeNumber small = LargeNumber::FromParts(9.99, 100 - gap);
    EXPECT_EQ(big + small, big);
    EXPECT_EQ(small + big, big);
    EXPECT_EQ(big - small, big);
    // With the operands swapped the big number is the one subtracted, so what remains is its
    // negative, not zero and not the small number.
    EXPECT_EQ(small - big, -big);
  }
  EXPECT_EQ(LargeNumber(1e20) + LargeNumber(1), LargeNumber(1e20));
  // Within reach the smaller one still counts.
  EXPECT_GT(LargeNumber(1e10) + LargeNumber(1), LargeNumber(1e10));
}

TEST(LargeNumberTest, MultipliesAndDivides) {
  EXPECT_EQ(LargeNumber(2) * LargeNumber(5), LargeNumber(10));
  EXPECT_EQ(LargeNumber(-3) * LargeNumber(-4), LargeNumber(12));
  EXPECT_EQ(LargeNumber(-3) * LargeNumber(4), LargeNumber(-12));
  EXPECT_TRUE((LargeNumber(0) * LargeNumber(7)).IsZero());
  // The mantissas give 20, which is stored as 2 with one added to the exponent: 200000000000000000
  // + 1.
  EXPECT_EQ(
      LargeNumber::FromParts(5, 100000000000000000) * LargeNumber::FromParts(4, 100000000000000000),
      LargeNumber::FromParts(2, 200000000000000001));
  EXPECT_EQ(LargeNumber(1) / LargeNumber(4), LargeNumber(0.25));
  EXPECT_EQ(LargeNumber(-9) / LargeNumber(3), LargeNumber(-3));
  // 1e324 is beyond the double range. A division that went through double would be infinity over
  // infinity, which is NaN.
  EXPECT_EQ(LargeNumber::FromParts(1, 324) / LargeNumber::FromParts(1, 324), LargeNumber(1));
  // The display's division by 100 and then 10 keeps the mantissa and lowers the exponent.
  const LargeNumber amount(999);
  // 100 and 10 both have mantissa 1, so 9.99 must come through unchanged to the last bit while the
  // exponent goes from 2 to 0 to -1. Hence the exact EXPECT_EQ on the mantissa.
  const LargeNumber divided = amount / LargeNumber(100) / LargeNumber(10);
  EXPECT_EQ(divided.mantissa(), amount.mantissa());
  EXPECT_EQ(divided.exponent(), amount.exponent() - 3);
  LargeNumber n = 6;
  n *= 7;
  n /= 2;
  EXPECT_EQ(n, LargeNumber(21));
}

// Any numerator over zero gives zero, 0 / 0 included, so callers get neither an infinity nor a
// NaN. The last line is the ordinary case of a zero numerator.
TEST(LargeNumberTest, DivisionByZeroGivesZero) {
  EXPECT_TRUE((LargeNumber(5) / LargeNumber(0)).IsZero());
  EXPECT_TRUE((LargeNumber(-5) / LargeNumber()).IsZero());
  EXPECT_TRUE((LargeNumber(0) / LargeNumber(0)).IsZero());
  EXPECT_TRUE((LargeNumber(0) / LargeNumber(3)).IsZero());
}

// The two ends behave differently. Too large an exponent stays at kMax and the number remains
// nonzero; too small a one turns the number into zero. -kMax itself is still in range, as the last
// line checks.
TEST(LargeNumberTest, ExponentSaturatesInsteadOfOverflowing) {
  const LargeNumber huge = LargeNumber::FromParts(5, kMax);
  EXPECT_EQ((huge * huge).exponent(), kMax);
  EXPECT_EQ(LargeNumber::FromParts(1, std::numeric_limits<int64_t>::max()).exponent(), kMax);
  // The quotient's exponent would be near -2 * kMax, far below the limit, so the result is zero.
  EXPECT_TRUE((LargeNumber::FromParts(1, -kMax) / huge).IsZero());
  EXPECT_TRUE(LargeNumber::FromParts(1, std::numeric_limits<int64_t>::min()).IsZero());
  EXPECT_FALSE(LargeNumber::FromParts(1, -kMax).IsZero());
}

TEST(LargeNumberTest, ComparesBySignThenMagnitude) {
  // Keep this list strictly ascending and free of duplicates when adding to it, because the loops
  // below take a value's index as its rank. Among negatives the larger exponent comes first:
  // -1e400 is below -1000, and -1e-300 is still below 0.
  const std::vector<LargeNumber> ascending = {-LargeNumber::FromParts(1, 400),
                                              LargeNumber(-1000),
                                              LargeNumber(-2.5),
                                              LargeNumber(-1),
                                              LargeNumber(-1e-300),
                                              LargeNumber(0),
                                              LargeNumber(1e-300),
                                              LargeNumber(0.5),
                                              LargeNumber(1),
                                              LargeNumber(999),
                                              LargeNumber(1000),
                                              LargeNumber(1001),
                                              LargeNumber::FromParts(1, 400),
                                              LargeNumber::FromParts(2, 400)};
  for (size_t i = 0; i < ascending.size(); ++i) {
    for (size_t j = 0; j < ascending.size(); ++j) {
      SCOPED_TRACE(testing::Message()
                   << ascending[i].ToString() << " vs " << ascending[j].ToString());
      const LargeNumber& a = ascending[i];
      const LargeNumber& b = ascending[j];
      // All 14 by 14 pairs are tried, each value against itself included, so the six operators are
      // also checked for agreeing with one another.
      EXPECT_EQ(a < b, i < j);
      EXPECT_EQ(a > b, i > j);
      EXPECT_EQ(a <= b, i <= j);
      EXPECT_EQ(a >= b, i >= j);
      EXPECT_EQ(a == b, i == j);
      EXPECT_EQ(a != b, i != j);
    }
  }
}

TEST(LargeNumberTest, PowersInsideTheDoubleRangeMatchStdPow) {
  struct Case {
    double base;
    double power;
  };
  const Case cases[] = {
      {20, static_cast<double>(1.0f / 7.0f)},  {20, 1.0}, {2, 10}, {10, 0.5}, {4, -0.5}, {1.5, 100},
      {20, static_cast<double>(50.0f / 7.0f)}, {0.001, 3}};
  // Powers such as 1.0f / 7.0f are divided in float and then widened, which gives a slightly
  // different double from 1.0 / 7.0. The same double goes to std::pow and to Pow, so that
  // difference does not affect the comparison.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.base << "^" << c.power);
    const double expected = std::pow(c.base, c.power);
    const LargeNumber result = LargeNumber(c.base).Pow(c.power);
    // The tolerance is relative, since the results range from 1e-9 for 0.001^3 to about 4e17 for
    // 1.5^100. 1e-15 of the value is only a few units in the last place.
    EXPECT_NEAR(result.ToDouble(), expected, std::fabs(expected) * 1e-15);
    ExpectStoredForm(result);
  }
  // Whole results must be exact, with no tolerance.
  EXPECT_EQ(LargeNumber(20).Pow(1.0), LargeNumber(20));
  EXPECT_EQ(LargeNumber(2).Pow(10), LargeNumber(1024));
}

// 1e100 to the power 3.5 is 1e350, more than a double can hold. The logarithm gives it as 100 *
// 3.5 = 350: the whole part becomes the exponent and ten to the fraction, here 1, becomes the
// mantissa.
TEST(LargeNumberTest, PowersBeyondTheDoubleRangeUseTheLogarithm) {
  const LargeNumber a = LargeNumber::FromParts(1, 100).Pow(3.5);
  EXPECT_EQ(a.exponent(), 350);
  // The tolerance is wider than for powers in the double range. Digits spent on the whole part of
  // the logarithm are missing from its fraction, and the mantissa comes from that fraction.
  EXPECT_NEAR(a.mantissa(), 1.0, 1e-12);

  const LargeNumber b = LargeNumber::FromParts(2, 1000).Pow(2);
  EXPECT_EQ(b.exponent(), 2000);
  EXPECT_NEAR(b.mantissa(), 4.0, 1e-12);

  const double power = static_cast<double>(1000.0f / 7.0f);
  // The reference value is worked out in long double: about 142.857 * 1.30103 = 185.86, so the
  // exponent must be 185 and the mantissa ten to the power 0.86, a little over 7.
  const long double log10_result = power * std::log10(20.0L);
  const LargeNumber c = LargeNumber(20).Pow(power);
  EXPECT_EQ(c.exponent(), static_cast<int64_t>(std::floor(log10_result)));
  EXPECT_NEAR(c.mantissa(), std::pow(10.0L, log10_result - std::floor(log10_result)), 1e-12);

  // 1e-600 lies below the smallest positive double, where std::pow would return 0.
  const LargeNumber tiny = LargeNumber::FromParts(1, -200).Pow(3);
  EXPECT_EQ(tiny.exponent(), -600);
  EXPECT_NEAR(tiny.mantissa(), 1.0, 1e-12);
}

TEST(LargeNumberTest, PowerEdgeCasesGiveSafeValues) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A power of zero gives 1 whatever the base: zero, negative or at the largest exponent.
  EXPECT_EQ(LargeNumber(0).Pow(0), LargeNumber(1));
  EXPECT_EQ(LargeNumber(-8).Pow(0), LargeNumber(1));
  EXPECT_EQ(LargeNumber::FromParts(3, kMax).Pow(0), LargeNumber(1));
  EXPECT_TRUE(LargeNumber(0).Pow(2).IsZero());
  // A negative power of zero would be a division by zero and gives zero, like the division
  // operator.
  EXPECT_TRUE(LargeNumber(0).Pow(-1).IsZero());
  // A negative base gives zero for any nonzero power tried here, even a whole one: (-2)^2 is zero,
  // not 4.
  EXPECT_TRUE(LargeNumber(-8).Pow(1.0 / 3.0).IsZero());
  EXPECT_TRUE(LargeNumber(-2).Pow(2).IsZero());
  EXPECT_TRUE(LargeNumber(20).Pow(nan).IsZero());
  // An infinite power goes to the limit its base points to: a base above 1 ends at 1 with exponent
  // kMax, a base below 1 or a power of minus infinity ends at zero, and 1 stays 1. A finite power
  // that overshoots the exponent limit lands on the same top value.
  EXPECT_EQ(LargeNumber(20).Pow(inf), LargeNumber::FromParts(1, kMax));
  EXPECT_EQ(LargeNumber::FromParts(1, kMax).Pow(10), LargeNumber::FromParts(1, kMax));
  EXPECT_TRUE(LargeNumber(0.5).Pow(inf).IsZero());
  EXPECT_TRUE(LargeNumber(20).Pow(-inf).IsZero());
  EXPECT_EQ(LargeNumber(1).Pow(inf), LargeNumber(1));
}

// Floor rounds down, not toward zero: -2.5 gives -3, and even -1e-300 gives -1. 1.5e30 comes back
// unchanged, since a double's digits end well before the units place at that size. For products
// and sums that should be whole, a plain floor of a value a hair below 461 would give 460, so such
// noise has to be absorbed first.
TEST(LargeNumberTest, FloorsTowardMinusInfinity) {
  struct Case {
    LargeNumber value;
    LargeNumber floor;
  };
  const Case cases[] = {
      {461.23823, 461},
      {461, 461},
      {0.5, 0},
      {0.999, 0},
      {-0.5, -1},
      {-2.5, -3},
      {-3, -3},
      {1e-300, 0},
      {-1e-300, -1},
      {123456789.75, 123456789},
      {LargeNumber::FromParts(1.5, 30), LargeNumber::FromParts(1.5, 30)},
      {-LargeNumber::FromParts(1.5, 30), -LargeNumber::FromParts(1.5, 30)},
      // A whole number carried through arithmetic noise stays that whole number.
      {LargeNumber(4.61) * LargeNumber(100), 461},
      {LargeNumber(0.7) * LargeNumber(10), 7},
      {LargeNumber(0.1) + LargeNumber(0.2) + LargeNumber(0.7), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.ToString());
    EXPECT_EQ(c.value.Floor(), c.floor);
  }
  EXPECT_TRUE(LargeNumber(0).Floor().IsZero());
}

// Values that fit must come back exactly; larger ones become an infinity of the same sign and
// smaller ones zero. DBL_MAX is the delicate case, as rounding its last bit upward would already
// overflow.
TEST(LargeNumberTest, ToDoubleSaturatesBeyondTheDoubleRange) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(LargeNumber(150).ToDouble(), 150.0);
  EXPECT_EQ(LargeNumber(-0.125).ToDouble(), -0.125);
  EXPECT_EQ(LargeNumber(0).ToDouble(), 0.0);
  EXPECT_EQ(LargeNumber(1e300).ToDouble(), 1e300);
  EXPECT_EQ(LargeNumber(DBL_MAX).ToDouble(), DBL_MAX);
  EXPECT_EQ(LargeNumber(-DBL_MAX).ToDouble(), -DBL_MAX);
  EXPECT_EQ(LargeNumber::FromParts(1, 400).ToDouble(), inf);
  // The exponent 308 alone looks representable, but the largest double is about 1.8e308, so the
  // mantissa decides here.
  EXPECT_EQ(LargeNumber::FromParts(9.9, 308).ToDouble(), inf);
  EXPECT_EQ((-LargeNumber::FromParts(1, 400)).ToDouble(), -inf);
  EXPECT_EQ(LargeNumber::FromParts(1, kMax).ToDouble(), inf);
  EXPECT_EQ(LargeNumber::FromParts(1, -400).ToDouble(), 0.0);
  // 1e-310 is subnormal yet still above zero, so conversion must not give up at the end of the
  // normal range.
  EXPECT_GT(LargeNumber(1e-310).ToDouble(), 0.0);
}

// The text keeps at most 15 significant digits, which hides the noise in 0.1 + 0.2 and rounds 2/3
// to end in 7. Trailing zeros are dropped. Very large and very small values switch to scientific
// form: 1e20 is still written out and 1.5e25 is not, 0.0000015 is written out and 1E-07 is not.
// The exponent has a sign and at least two digits.
TEST(LargeNumberTest, GeneralText) {
  struct Case {
    LargeNumber value;
    std::string text;
  };
  const Case cases[] = {
      {0, "0"},
      {1, "1"},
      {-2.5, "-2.5"},
      {123.456, "123.456"},
      {0.1, "0.1"},
      {LargeNumber(0.1) + LargeNumber(0.2), "0.3"},
      {LargeNumber(1) / LargeNumber(3), "0.333333333333333"},
      {LargeNumber(2) / LargeNumber(3), "0.666666666666667"},
      {123456789.123456789, "123456789.123457"},
      {1e20, "100000000000000000000"},
      {1.5e20, "150000000000000000000"},
      {1.5e-6, "0.0000015"},
      {1e-7, "1E-07"},
      {1.5e25, "1.5E+25"},
      {-1.5e25, "-1.5E+25"},
      {LargeNumber::FromParts(1, 324), "1E+324"},
      {LargeNumber::FromParts(1.23456789012345678, 1000), "1.23456789012346E+1000"},
      {LargeNumber::FromParts(2, -500), "2E-500"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.ToString(), c.text);
  }
}

// Halves round away from zero, so 1.125 gives 1.13 and -1.125 gives -1.13. A value that rounds to
// nothing loses its minus sign: -0.004 is 0.00. Large numbers change form in two steps: 1e16 still
// shows its decimals, 1e17 is a bare integer, and 1.5e25 uses the scientific form of the general
// text.
TEST(LargeNumberTest, TwoDecimalText) {
  struct Case {
    LargeNumber value;
    std::string text;
  };
  const Case cases[] = {
      {0, "0.00"},
      {1, "1.00"},
      {0.5, "0.50"},
      {0.9, "0.90"},
      {12.5, "12.50"},
      {0.999, "1.00"},
      {1.125, "1.13"},
      {-1.125, "-1.13"},
      {1.124, "1.12"},
      // The rounding works on the 15-digit decimal form: 2.675 and 1.005 are stored a
      // hair below their decimals and still round up.
      {2.675, "2.68"},
      {1.005, "1.01"},
      {899.999, "900.00"},
      {123456.789, "123456.79"},
      {0.005, "0.01"},
      {0.004, "0.00"},
      {-0.004, "0.00"},
      {1e-7, "0.00"},
      {LargeNumber::FromParts(1, -500), "0.00"},
      {1e16, "10000000000000000.00"},
      {9.87654321e16, "98765432100000000.00"},
      {LargeNumber::FromParts(1, 17), "100000000000000000"},
      {1.5e25, "1.5E+25"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.ToStringF2(), c.text);
  }
}

}  // namespace
}  // namespace valdrek
