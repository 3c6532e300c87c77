#include "engine/numbers/large_number.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/numbers/decimal_text.h"

namespace valdrek {
namespace {

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactDoublePower = 22;

constexpr long double kPow10L[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                   1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                   1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L,
                                   1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// Ten to a non-negative power; exact in long double up to 10^27.
long double Pow10L(int64_t power) {
  if (power < static_cast<int64_t>(std::size(kPow10L))) return kPow10L[power];
  return std::pow(10.0L, static_cast<long double>(power));
}

// mantissa / 10^shift. A plain double with a small shift goes through one double
// operation, so it is correctly rounded instead of rounded twice via long double.
long double Scale(long double mantissa, int64_t shift) {
  const double as_double = static_cast<double>(mantissa);
  if (static_cast<long double>(as_double) == mantissa && shift >= -kMaxExactDoublePower &&
      shift <= kMaxExactDoublePower) {
    return shift >= 0 ? as_double / kPow10[shift] : as_double * kPow10[-shift];
  }
  return shift >= 0 ? mantissa / Pow10L(shift) : mantissa * Pow10L(-shift);
}

// Mantissas this close below 10 (four units in the last place) are rounding noise of 10:
// they are stored as 1 with the next exponent, so 10 never reads back as 9.999...
const double kSnapToTen = 10.0 - 4 * (10.0 - std::nextafter(10.0, 0.0));

int Sign(double value) {
  return (value > 0) - (value < 0);
}

// --- The double path: exact results as pairs of doubles --------------------------------

// 10^-d rounded to double, for exponent differences up to 17.
constexpr double kTenthPowers[] = {1e0,  1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,  1e-8,
                                   1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15, 1e-16, 1e-17};

struct Halves {
  double hi;
  double lo;
};
// Splits a double into two of at most 26 significant bits each (Veltkamp), so products of
// halves are exact.
constexpr Halves Split(double a) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  const double hi = c - (c - a);
  return {hi, a - hi};
}
// The rounding error of p = a * b (Dekker): a * b == p + error exactly.
constexpr double ProductError(Halves a, Halves b, double p) {
  return ((a.hi * b.hi - p) + a.hi * b.lo + a.lo * b.hi) + a.lo * b.lo;
}

// One tenth as a pair of doubles.
constexpr double kTenth = 0.1;
constexpr double kTenthLow = -5.551115123125783e-18;
constexpr Halves kTenthHalves = Split(kTenth);

// Whether hi + lo rounds to hi with room to spare. The wide path rounds a value within a
// few 2^-64 (relative) of hi + lo, so the gap to the rounding boundary (half a unit in the
// last place) must be wider than that: a sixty-fourth of a unit is far more than enough.
bool RoundsToHi(double hi, double lo) {
  const uint64_t bits = std::bit_cast<uint64_t>(hi) & ~(uint64_t{1} << 63);
  constexpr uint64_t kExponentBits = 0x7FF0000000000000;
  double half_unit = std::bit_cast<double>((bits & kExponentBits) - (uint64_t{53} << 52));
  // Below a power of two the doubles lie twice as close.
  if ((bits & ~kExponentBits) == 0) half_unit *= 0.5;
  return std::fabs(lo) < half_unit * (1.0 - 1.0 / 32);
}

}  // namespace

LargeNumber::LargeNumber(int value) {
  *this = Make(value, 0);
}
LargeNumber::LargeNumber(float value) {
  *this = Make(value, 0);
}
LargeNumber::LargeNumber(double value) {
  *this = Make(value, 0);
}

LargeNumber LargeNumber::FromParts(double mantissa, int64_t exponent) {
  LargeNumber result;
  result.mantissa_ = mantissa;
  result.exponent_ = exponent;
  result.Normalize();
  return result;
}

void LargeNumber::Normalize() {
  *this = Make(mantissa_, exponent_);
}

LargeNumber LargeNumber::Make(long double mantissa, int64_t exponent) {
  LargeNumber result;
  if (!std::isfinite(mantissa) || mantissa == 0) return result;
  // Keeps the shift below from overflowing; the final range check decides.
  exponent = std::clamp(exponent, -2 * kMaxExponent, 2 * kMaxExponent);

  const long double magnitude = std::fabs(mantissa);
  double m;
  if (magnitude >= 1 && magnitude < 10) {
    m = static_cast<double>(mantissa);
  } else {
    // Every mantissa handed in lies in the double range, and the double log10 is much
    // cheaper; the correction below absorbs its error.
    int64_t shift = static_cast<int64_t>(std::floor(std::log10(static_cast<double>(magnitude))));
    const auto scaled = [mantissa](int64_t by) { return static_cast<double>(Scale(mantissa, by)); };
    m = scaled(shift);
    // log10 can be off by one next to a power of ten; redo from the original value so
    // the mantissa is rounded only once. If neither shift lands in [1, 10) after
    // rounding, the value rounds to the power of ten itself.
    if (std::fabs(m) >= 10) {
      m = scaled(++shift);
      if (std::fabs(m) < 1) m = std::copysign(1.0, m);
    } else if (std::fabs(m) < 1) {
      m = scaled(--shift);
      if (std::fabs(m) >= 10) {
        m = std::copysign(1.0, m);
        ++shift;
      }
    }
    exponent += shift;
  }
  if (std::fabs(m) >= kSnapToTen) {
    m = std::copysign(1.0, m);
    ++exponent;
  }
  if (exponent < -kMaxExponent) return result;
  result.mantissa_ = m;
  result.exponent_ = std::min(exponent, kMaxExponent);
  return result;
}

// The double path, kept inline in the operators: a call would pass the result through memory.
struct LargeNumberDoublePath {
  // The stored form of hi + lo (a pair of doubles, |lo| at most half a unit in the last
  // place of hi) times 10^exponent, exactly as Make would store it; false when unsure.
  [[gnu::always_inline]] static bool Settle(double hi, double lo, int64_t exponent,
                                            LargeNumber& out) {
    // Make rounds the 64-bit value to a double mantissa in [1, 10), dividing by ten first
    // from 10 on. Near 1, 10 and 100 its corrections decide; the wide path takes those.
    const double magnitude = std::fabs(hi);
    double m;
    if (magnitude > 1 && magnitude < 10) {
      if (!RoundsToHi(hi, lo)) return false;
      m = hi;
    } else if (magnitude > 10 && magnitude < 99) {
      // (hi + lo) / 10 as a pair of doubles, to well within 2^-100 of it.
      const double tenth = hi * kTenth;
      const double low =
          ProductError(Split(hi), kTenthHalves, tenth) + hi * kTenthLow + lo * kTenth;
      m = tenth + low;
      if (!RoundsToHi(m, low - (m - tenth))) return false;
      ++exponent;
    } else {
      return false;
    }
    if (std::fabs(m) >= kSnapToTen) {
      m = std::copysign(1.0, m);
      ++exponent;
    }
    // Stored exponents lie within +-kMaxExponent, so their sums need no clamp first.
    out = LargeNumber();
    if (exponent < -LargeNumber::kMaxExponent) return true;
    out.mantissa_ = m;
    out.exponent_ = std::min(exponent, LargeNumber::kMaxExponent);
    return true;
  }

  [[gnu::always_inline]] static bool Sum(const LargeNumber& a, const LargeNumber& b,
                                         LargeNumber& out) {
    if (a.IsZero() || b.IsZero()) {
      out = a.IsZero() ? b : a;
      return true;
    }
    // Branches rather than selects: they are predicted, so the sum need not wait for them.
    double big, small;
    int64_t exponent, difference;
    if (a.exponent_ >= b.exponent_) {
      big = a.mantissa_;
      small = b.mantissa_;
      exponent = a.exponent_;
      difference = a.exponent_ - b.exponent_;
    } else {
      big = b.mantissa_;
      small = a.mantissa_;
      exponent = b.exponent_;
      difference = b.exponent_ - a.exponent_;
    }
    if (difference > 17) {
      out = a.exponent_ >= b.exponent_ ? a : b;
      return true;
    }
    // The exact sum is big + scaled + scaled_low + error. The wide path rounds the scaled
    // mantissa to 64 bits first; that and the sum's own rounding stay within 2^-11 of a unit
    // in the last place of a sum of at least 1 (a smaller sum hands over).
    const double scaled = small * kTenthPowers[difference];
    double scaled_low = 0;
    if (difference > 0 && difference < 4) {
      // From four places on, scaled is already within 2^-62 of the exact quotient.
      const Halves halves = Split(scaled);
      const double power = kPow10[difference];
      scaled_low = ((small - halves.hi * power) - halves.lo * power) * kTenthPowers[difference];
    }
    const double sum = big + scaled;
    double error;
    if (difference == 0) {
      const double b_part = sum - big;
      error = (big - (sum - b_part)) + (scaled - b_part);
    } else {
      error = scaled - (sum - big);  // |big| >= 1 > |scaled|
    }
    return Settle(sum, error + scaled_low, exponent, out);
  }

  [[gnu::always_inline]] static bool Product(const LargeNumber& a, const LargeNumber& b,
                                             LargeNumber& out) {
    if (a.IsZero() || b.IsZero()) {
      out = LargeNumber();
      return true;
    }
    const double product = a.mantissa_ * b.mantissa_;
    const double error = ProductError(Split(a.mantissa_), Split(b.mantissa_), product);
    return Settle(product, error, a.exponent_ + b.exponent_, out);
  }
};

LargeNumber LargeNumber::operator+(const LargeNumber& o) const {
  LargeNumber result;
  if (LargeNumberDoublePath::Sum(*this, o, result)) return result;
  return WideSum(*this, o);
}

LargeNumber LargeNumber::WideSum(const LargeNumber& a, const LargeNumber& b) {
  if (a.IsZero()) return b;
  if (b.IsZero()) return a;
  const LargeNumber& big = a.exponent_ >= b.exponent_ ? a : b;
  const LargeNumber& small = a.exponent_ >= b.exponent_ ? b : a;
  const int64_t difference = big.exponent_ - small.exponent_;
  // Beyond 17 places the smaller one is below the larger one's last digit.
  if (difference > 17) return big;
  const long double sum = static_cast<long double>(big.mantissa_) +
                          static_cast<long double>(small.mantissa_) / Pow10L(difference);
  return Make(sum, big.exponent_);
}

bool LargeNumber::DoubleSum(const LargeNumber& a, const LargeNumber& b, LargeNumber& out) {
  return LargeNumberDoublePath::Sum(a, b, out);
}

LargeNumber LargeNumber::operator-(const LargeNumber& o) const {
  return *this + (-o);
}

LargeNumber LargeNumber::operator*(const LargeNumber& o) const {
  LargeNumber result;
  if (LargeNumberDoublePath::Product(*this, o, result)) return result;
  return WideProduct(*this, o);
}

LargeNumber LargeNumber::WideProduct(const LargeNumber& a, const LargeNumber& b) {
  if (a.IsZero() || b.IsZero()) return LargeNumber();
  return Make(static_cast<long double>(a.mantissa_) * b.mantissa_, a.exponent_ + b.exponent_);
}

bool LargeNumber::DoubleProduct(const LargeNumber& a, const LargeNumber& b, LargeNumber& out) {
  return LargeNumberDoublePath::Product(a, b, out);
}

LargeNumber LargeNumber::operator/(const LargeNumber& o) const {
  if (IsZero() || o.IsZero()) return LargeNumber();
  return Make(static_cast<long double>(mantissa_) / o.mantissa_, exponent_ - o.exponent_);
}

LargeNumber LargeNumber::operator-() const {
  if (IsZero()) return *this;  // no negative zero in the stored form
  LargeNumber result = *this;
  result.mantissa_ = -mantissa_;
  return result;
}

bool LargeNumber::operator==(const LargeNumber& o) const {
  return mantissa_ == o.mantissa_ && exponent_ == o.exponent_;
}

bool LargeNumber::operator<(const LargeNumber& o) const {
  const int sign = Sign(mantissa_);
  const int other_sign = Sign(o.mantissa_);
  if (sign != other_sign) return sign < other_sign;
  if (sign == 0) return false;
  if (exponent_ != o.exponent_) return sign > 0 ? exponent_ < o.exponent_ : exponent_ > o.exponent_;
  return mantissa_ < o.mantissa_;
}

LargeNumber LargeNumber::Pow(double power) const {
  if (power == 0) return LargeNumber(1);
  if (std::isnan(power) || IsZero() || mantissa_ < 0) return LargeNumber();

  // Inside the double range std::pow is exact for exact cases (20^1), within an ulp
  // otherwise, and far cheaper than going through the logarithm.
  if (exponent_ > -300 && exponent_ < 300) {
    const double result = std::pow(ToDouble(), power);
    if (std::isfinite(result) && result >= DBL_MIN) return LargeNumber(result);
  }
  const long double log10_result =
      (std::log10(static_cast<long double>(mantissa_)) + static_cast<long double>(exponent_)) *
      power;
  // 0 x infinity: a base of exactly 1 to an infinite power.
  if (std::isnan(log10_result)) return LargeNumber(1);
  if (log10_result >= static_cast<long double>(kMaxExponent)) return Make(1, kMaxExponent);
  if (log10_result < -static_cast<long double>(kMaxExponent)) return LargeNumber();
  const long double whole = std::floor(log10_result);
  return Make(std::pow(10.0L, log10_result - whole), static_cast<int64_t>(whole));
}

LargeNumber LargeNumber::Floor() const {
  if (IsZero() || exponent_ >= 18) return *this;
  const long double value =
      exponent_ >= 0 ? mantissa_ * Pow10L(exponent_) : mantissa_ / Pow10L(-exponent_);
  // A stored 461 may come back as 460.99999999999999; floor must not drop it to 460.
  const long double nearest = std::nearbyint(value);
  const long double noise = std::fabs(value) * (4 * static_cast<long double>(DBL_EPSILON));
  if (std::fabs(value - nearest) <= noise) return Make(nearest, 0);
  return Make(std::floor(value), 0);
}

double LargeNumber::ToDouble() const {
  if (IsZero()) return 0.0;
  if (exponent_ > DBL_MAX_10_EXP)
    return std::copysign(std::numeric_limits<double>::infinity(), mantissa_);
  if (exponent_ < DBL_MIN_10_EXP - 30) return 0.0;
  if (exponent_ >= 0 && exponent_ <= kMaxExactDoublePower) return mantissa_ * kPow10[exponent_];
  if (exponent_ < 0 && exponent_ >= -kMaxExactDoublePower) return mantissa_ / kPow10[-exponent_];
  const long double value =
      exponent_ > 0 ? mantissa_ * Pow10L(exponent_) : mantissa_ / Pow10L(-exponent_);
  // Overflows only from half a unit above DBL_MAX on, as the rounding to double would.
  const long double overflow = static_cast<long double>(DBL_MAX) + std::ldexp(1.0L, 970);
  if (std::fabs(value) >= overflow) {
    return std::copysign(std::numeric_limits<double>::infinity(), mantissa_);
  }
  return static_cast<double>(value);
}

std::string LargeNumber::ToString() const {
  if (IsZero()) return "0";
  if (exponent_ >= -6 && exponent_ <= 20) {
    return FixedText(RoundToSignificant(ToDouble(), 15), '.');
  }
  DecimalDigits digits = RoundToSignificant(mantissa_, 15);
  digits.exponent += exponent_;  // the rounding may have carried the mantissa to 10
  return ScientificText(digits, '.');
}

std::string LargeNumber::ToStringF2() const {
  if (IsZero()) return "0.00";
  if (exponent_ >= 17) return ToString();
  const double value = ToDouble();
  if (value == 0.0) return "0.00";
  const DecimalDigits d = RoundToSignificant(value, 15);
  // Digits down to the hundredths, then the thousandths digit decides. Below 10^17 the
  // hundredths count fits an unsigned 64-bit integer.
  const int64_t kept = d.exponent + 3;
  if (kept < 0) return "0.00";
  const auto digit = [&d](int64_t index) {
    return index < static_cast<int64_t>(d.digits.size()) ? d.digits[index] - '0' : 0;
  };
  uint64_t hundredths = 0;
  for (int64_t i = 0; i < kept; ++i) hundredths = hundredths * 10 + digit(i);
  if (digit(kept) >= 5) ++hundredths;
  // A value that rounds to zero shows without a sign.
  if (hundredths == 0) return "0.00";
  std::string out = d.negative ? "-" : "";
  out += std::to_string(hundredths / 100);
  out += '.';
  out += static_cast<char>('0' + hundredths % 100 / 10);
  out += static_cast<char>('0' + hundredths % 10);
  return out;
}

}  // namespace valdrek
