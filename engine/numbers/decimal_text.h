#pragma once
// Decimal digits of a double and the plain / scientific texts built from them. Shared by
// LargeNumber's text forms and the device number format; independent of the C locale.
#include <cstdint>
#include <string>

namespace valdrek {

// value = d0.d1d2... x 10^exponent. `digits` has no trailing zeros and starts with a
// non-zero digit; a zero value has digits "0" and exponent 0.
struct DecimalDigits {
  bool negative = false;
  std::string digits = "0";
  int64_t exponent = 0;
};

// The finite `value` correctly rounded to `significant` (1..17) significant digits.
DecimalDigits RoundToSignificant(double value, int significant);

// Fixed-point text ("123.456", "0.0000015", "100000") of `d`, no grouping.
std::string FixedText(const DecimalDigits& d, char decimal_separator);
// Scientific text ("1.5E+25", "1E-07"): at least two exponent digits, as the general
// number form writes it.
std::string ScientificText(const DecimalDigits& d, char decimal_separator);

}  // namespace valdrek
