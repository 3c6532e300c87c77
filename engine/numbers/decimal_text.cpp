/*
 * Turns a finite double into rounded decimal digits and writes them as plain or scientific text.
 * RoundToSignificant does the only rounding; FixedText and ScientificText just place sign,
 * separator, zeros and exponent around its digits.
 */
#include "engine/numbers/decimal_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/assert.h"

namespace valdrek {

DecimalDigits RoundToSignificant(double value, int significant) {
  VALDREK_ASSERT(std::isfinite(value));
  VALDREK_ASSERT(significant >= 1 && significant <= 17);
  DecimalDigits d;
  // Negative zero also leaves here, so it carries no sign.
  if (value == 0.0) return d;
  d.negative = value < 0;
  // to_chars rounds the exact binary value, and unlike printf ignores the C locale.
  char buffer[64];
  // The precision counts digits after the point, hence one less than `significant`: 1234.5 at 3
  // gives "1.23e+03", so digits "123" and exponent 3.
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(value),
                                    std::chars_format::scientific, significant - 1);
  VALDREK_ASSERT(result.ec == std::errc());
  const std::string text(buffer, result.ptr);
  const size_t e_pos = text.find('e');
  d.digits.clear();
  for (size_t i = 0; i < e_pos; ++i) {
    if (text[i] != '.') d.digits.push_back(text[i]);
  }
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  d.exponent = std::strtoll(text.c_str() + e_pos + 1, nullptr, 10);
  return d;
}

std::string FixedText(const DecimalDigits& d, char decimal_separator) {
  std::string out = d.negative ? "-" : "";
  const int64_t count = static_cast<int64_t>(d.digits.size());
  // Below 1, zeros fill the places before the first digit: "15" with exponent -2 gives "0.015".
  if (d.exponent < 0) {
    out += '0';
    out += decimal_separator;
    out.append(static_cast<size_t>(-d.exponent - 1), '0');
    out += d.digits;
    return out;
  }
  const int64_t integer_digits = d.exponent + 1;
  // All digits lie before the point, so no separator is written: "15" with exponent 3 gives
  // "1500".
  if (count <= integer_digits) {
    out += d.digits;
    out.append(static_cast<size_t>(integer_digits - count), '0');
    return out;
  }
  // Here digits remain for both sides: "12345" with exponent 2 gives "123.45".
  out.append(d.digits, 0, static_cast<size_t>(integer_digits));
  out += decimal_separator;
  out.append(d.digits, static_cast<size_t>(integer_digits), std::string::npos);
  return out;
}

std::string ScientificText(const DecimalDigits& d, char decimal_separator) {
  std::string out = d.negative ? "-" : "";
  out += d.digits[0];
  if (d.digits.size() > 1) {
    out += decimal_separator;
    out.append(d.digits, 1, std::string::npos);
  }
  out += 'E';
  out += d.exponent < 0 ? '-' : '+';
  // Magnitude via unsigned so the most negative exponent cannot overflow.
  const uint64_t magnitude =
      d.exponent < 0 ? 0 - static_cast<uint64_t>(d.exponent) : static_cast<uint64_t>(d.exponent);
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
  return out;
}

}  // namespace valdrek
