#pragma once
// LargeNumber: amounts that grow without bound (coins, health, prices, damage).
// A double mantissa in [1, 10) (or 0) times ten to a signed 64-bit exponent.
//
// Sums and products are defined by the wide path: x87 long double arithmetic, rounded to
// the stored double once at the end. The operators first try the double path, which works
// out the exact result as a pair of doubles and gives the wide path's answer whenever that
// is certain (the exact value is not within a sliver of a rounding boundary, and the
// mantissa lands clear of 1 and 10); otherwise it hands over and the wide path decides.
#include <cstdint>
#include <string>

namespace valdrek {

class LargeNumber {
 public:
  LargeNumber() = default;
  // NaN and the infinities, which no amount can be, build 0.
  LargeNumber(int value);     // NOLINT(google-explicit-constructor): amounts read naturally
  LargeNumber(float value);   // NOLINT(google-explicit-constructor)
  LargeNumber(double value);  // NOLINT(google-explicit-constructor)

  // Builds from a stored (mantissa, exponent) pair and normalises it; the pair read from
  // mantissa()/exponent() comes back exactly. A non-finite mantissa builds 0.
  static LargeNumber FromParts(double mantissa, int64_t exponent);

  double mantissa() const { return mantissa_; }
  int64_t exponent() const { return exponent_; }
  bool IsZero() const { return mantissa_ == 0.0; }

  // Exponents saturate at +kMaxExponent; a value below 10^-kMaxExponent becomes 0.
  static constexpr int64_t kMaxExponent = 1'000'000'000'000'000'000;

  LargeNumber operator+(const LargeNumber& o) const;
  LargeNumber operator-(const LargeNumber& o) const;
  LargeNumber operator*(const LargeNumber& o) const;
  // Division by zero gives 0 (no amount is infinite; callers need no guard).
  LargeNumber operator/(const LargeNumber& o) const;
  LargeNumber operator-() const;
  LargeNumber& operator+=(const LargeNumber& o) { return *this = *this + o; }
  LargeNumber& operator-=(const LargeNumber& o) { return *this = *this - o; }
  LargeNumber& operator*=(const LargeNumber& o) { return *this = *this * o; }
  LargeNumber& operator/=(const LargeNumber& o) { return *this = *this / o; }

  bool operator==(const LargeNumber& o) const;
  bool operator!=(const LargeNumber& o) const { return !(*this == o); }
  bool operator<(const LargeNumber& o) const;
  bool operator>(const LargeNumber& o) const { return o < *this; }
  bool operator<=(const LargeNumber& o) const { return !(o < *this); }
  bool operator>=(const LargeNumber& o) const { return !(*this < o); }

  // this ^ exponent for a double exponent; a negative base gives NaN-free 0. Anything to
  // the power 0 is 1; 0 to a negative power and a NaN exponent give 0; a result beyond
  // the exponent range saturates (1 x 10^kMaxExponent) or becomes 0.
  LargeNumber Pow(double exponent) const;
  // Rounds toward minus infinity; a value within rounding noise of a whole number counts
  // as that whole number. From 10^18 on every value is already whole.
  LargeNumber Floor() const;
  // Saturates to +/- infinity beyond the double range.
  double ToDouble() const;

  // The two paths of the operators, public so that tests can hold them against each
  // other: the double path stores the result and answers true, or answers false and
  // leaves `out` alone when the wide path has to decide.
  static LargeNumber WideSum(const LargeNumber& a, const LargeNumber& b);
  static LargeNumber WideProduct(const LargeNumber& a, const LargeNumber& b);
  static bool DoubleSum(const LargeNumber& a, const LargeNumber& b, LargeNumber& out);
  static bool DoubleProduct(const LargeNumber& a, const LargeNumber& b, LargeNumber& out);

  // General text: "0" for zero; for exponents -6..20 the double value with at most 15
  // significant digits, no trailing zeros, '.' separator, no grouping, never an exponent.
  // Other exponents show as the 15-digit mantissa and the exponent: "1.5E+25", "2E-07".
  std::string ToString() const;
  // "F2" text: exactly two decimals (rounding half away from zero on the 15-digit
  // decimal form), "0.00" for zero; exponents of 17 and more use the general form.
  std::string ToStringF2() const;

 private:
  void Normalize();
  // Brings any finite (mantissa, exponent) pair into the stored form.
  static LargeNumber Make(long double mantissa, int64_t exponent);
  friend struct LargeNumberDoublePath;  // the double path, in large_number.cpp
  double mantissa_ = 0.0;
  int64_t exponent_ = 0;
};

}  // namespace valdrek
