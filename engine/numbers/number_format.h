#pragma once
// The device's number format (decimal and group separator) and the two operations that
// depend on it: reading a decimal text and writing a float in its general form.
#include <optional>
#include <string>
#include <string_view>

namespace valdrek {

struct NumberFormat {
  char decimal_separator = '.';
  char group_separator = ',';

  // The class-wide format of the device; '.' and ',' until set. Set it on the main
  // thread (at start-up, or in tests) before anything formats or parses.
  static const NumberFormat& Current();
  static void SetCurrent(const NumberFormat& format);

  // Reads an optional sign, digits with group separators in the integer part, an optional
  // decimal separator with digits and an optional exponent ("E+15"); surrounding spaces
  // are allowed. Anything else, or a value beyond the double range, gives nullopt.
  // Should the two separators be the same character, it counts as the decimal separator.
  std::optional<double> TryParse(std::string_view text) const;

  bool operator==(const NumberFormat&) const = default;
};

// NumberFormat::Current().TryParse(text).
std::optional<double> TryParseDecimal(std::string_view text);

// A float's general text: at most 7 significant digits, no trailing zeros, the current
// decimal separator, no grouping (1.01f -> "1.01", 2.0f -> "2"). Scientific ("1E+07",
// "1.5E-05") when the decimal exponent is 7 or more or -5 or less; "0" for either zero;
// "NaN", "Infinity", "-Infinity" for the non-finite values.
std::string FormatFloatGeneral(float value);

}  // namespace valdrek
