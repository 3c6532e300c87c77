/*
 * Reads decimal text into doubles and writes floats as short general text, both using one
 * program-wide pair of separators. TryParse trims the text, copies it piece by piece into a buffer
 * with '.' and no grouping, and leaves the conversion to from_chars. Each stage continues from the
 * position where the last stopped, so the order of the stages is the grammar.
 */
#include "engine/numbers/number_format.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/numbers/decimal_text.h"

namespace valdrek {
namespace {

// Built on first use, so code running during static initialisation can already read it.
NumberFormat& CurrentFormat() {
  static NumberFormat format;
  return format;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsSpace(char c) {
  // std::isspace is undefined for negative values, which a plain char can hold, hence the cast.
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

const NumberFormat& NumberFormat::Current() {
  return CurrentFormat();
}

// Overwrites the one object in place, so references obtained earlier from Current() see the new
// separators.
void NumberFormat::SetCurrent(const NumberFormat& format) {
  CurrentFormat() = format;
}

std::optional<double> NumberFormat::TryParse(std::string_view text) const {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);

  // Rewritten into the one fixed form that from_chars reads.
  std::string clean;
  size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    // from_chars takes a leading '-' but rejects a leading '+', so the plus is dropped.
    if (text[pos] == '-') clean += '-';
    ++pos;
  }
  int mantissa_digits = 0;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (IsDigit(c)) {
      clean += c;
      ++mantissa_digits;
    } else if (c == group_separator && c != decimal_separator && mantissa_digits > 0) {
      // Group positions are not checked: with the default separators "1,2,3" reads as 123, while
      // ",5" fails for want of a digit first.
      continue;
    } else {
      break;
    }
  }
  if (pos < text.size() && text[pos] == decimal_separator) {
    clean += '.';
    for (++pos; pos < text.size() && IsDigit(text[pos]); ++pos) {
      clean += text[pos];
      ++mantissa_digits;
    }
  }
  // Rejects a lone sign or separator; "5." and ".5" each have a digit and pass.
  if (mantissa_digits == 0) return std::nullopt;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    clean += 'e';
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
      if (text[pos] == '-') clean += '-';
      ++pos;
    }
    int exponent_digits = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
      clean += text[pos];
      ++exponent_digits;
    }
    if (exponent_digits == 0) return std::nullopt;
  }
  if (pos != text.size()) return std::nullopt;

  double value = 0;
  const auto result = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  // "1e999" fits the grammar but gives a range error here.
  if (result.ec != std::errc() || result.ptr != clean.data() + clean.size()) return std::nullopt;
  return value;
}

std::optional<double> TryParseDecimal(std::string_view text) {
  return NumberFormat::Current().TryParse(text);
}

std::string FormatFloatGeneral(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0.0f) return "0";
  const DecimalDigits d = RoundToSignificant(static_cast<double>(value), 7);
  const char separator = NumberFormat::Current().decimal_separator;
  // 1234567 has exponent 6 and stays fixed; 12345678 has exponent 7 and becomes 1.234568E+07.
  if (d.exponent > -5 && d.exponent < 7) return FixedText(d, separator);
  return ScientificText(d, separator);
}

}  // namespace valdrek
