/*
 * Checks the two directions between numbers and text: parsing a string to a double and writing a
 * float with seven significant digits. TryParse works on the format it is called on, whereas
 * TryParseDecimal and FormatFloatGeneral read the class-wide current format. Tests that change
 * that shared format rely on the fixture to put it back afterwards.
 */
#include "engine/numbers/number_format.h"

#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace valdrek {
namespace {

const NumberFormat kPoint{'.', ','};
const NumberFormat kCommaWithPointGroups{',', '.'};
const NumberFormat kCommaWithSpaceGroups{',', ' '};

// Every test leaves the class-wide format as it found it.
class NumberFormatTest : public testing::Test {
 protected:
  // saved_ is filled while the fixture is built, before the test body runs, and TearDown runs even
  // if an assertion failed. Without it a comma format would leak into later tests in the same
  // process.
  void TearDown() override { NumberFormat::SetCurrent(saved_); }
  NumberFormat saved_ = NumberFormat::Current();
};

TEST_F(NumberFormatTest, DefaultsToPointAndComma) {
  EXPECT_EQ(NumberFormat{}.decimal_separator, '.');
  EXPECT_EQ(NumberFormat{}.group_separator, ',');
  EXPECT_EQ(NumberFormat::Current(), kPoint);
}

TEST_F(NumberFormatTest, ParsesUnderAGivenFormat) {
  struct Case {
    NumberFormat format;
    std::string text;
    std::optional<double> value;
  };
  // Group separators are dropped without checking their spacing, so "1,2,3" is 123, but one before
  // the first digit or after the decimal separator makes the text invalid. The format decides the
  // meaning: "12.5" is 12.5 with a decimal point, 125 where the point groups digits, and no number
  // where a space does. A value too large for a double, such as 1e999, gives no result instead of
  // infinity.
  const Case cases[] = {
      {kPoint, "12.5", 12.5},
      {kPoint, "1,234.5", 1234.5},
      {kPoint, "1,2,3", 123},
      {kPoint, "-3", -3},
      {kPoint, "+4", 4},
      {kPoint, " 7 ", 7},
      {kPoint, ".5", 0.5},
      {kPoint, "5.", 5},
      {kPoint, "1E+15", 1e15},
      {kPoint, "1.5e-3", 0.0015},
      {kPoint, "0.333333333333333", 0.333333333333333},
      {kPoint, "", std::nullopt},
      {kPoint, "  ", std::nullopt},
      {kPoint, "abc", std::nullopt},
      {kPoint, "1.2.3", std::nullopt},
      {kPoint, "12a", std::nullopt},
      {kPoint, "1E", std::nullopt},
      {kPoint, "1E+", std::nullopt},
      {kPoint, "-", std::nullopt},
      {kPoint, ".", std::nullopt},
      {kPoint, ",5", std::nullopt},
      {kPoint, "1.2,3", std::nullopt},
      {kPoint, "12,5k", std::nullopt},
      {kPoint, "NaN", std::nullopt},
      {kPoint, "1e999", std::nullopt},
      {kCommaWithPointGroups, "12,5", 12.5},
      {kCommaWithPointGroups, "12.5", 125},
      {kCommaWithPointGroups, "123.456", 123456},
      {kCommaWithPointGroups, "1.234,5", 1234.5},
      {kCommaWithPointGroups, "1,5E+3", 1500},
      {kCommaWithSpaceGroups, "12.5", std::nullopt},
      {kCommaWithSpaceGroups, "1 234,5", 1234.5},
      // A format whose separators coincide reads the character as the decimal one.
      {NumberFormat{'.', '.'}, "1.5", 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "'" << c.text << "' with decimal '" << c.format.decimal_separator << "'");
    // The doubles are compared exactly, so parsing must round to the same value as the compiler
    // does for the literal.
    EXPECT_EQ(c.format.TryParse(c.text), c.value);
  }
}

TEST_F(NumberFormatTest, TryParseDecimalUsesTheCurrentFormat) {
  EXPECT_EQ(TryParseDecimal("12.5"), 12.5);
  NumberFormat::SetCurrent(kCommaWithPointGroups);
  EXPECT_EQ(NumberFormat::Current(), kCommaWithPointGroups);
  EXPECT_EQ(TryParseDecimal("12.5"), 125);
  EXPECT_EQ(TryParseDecimal("12,5"), 12.5);
  NumberFormat::SetCurrent(kCommaWithSpaceGroups);
  EXPECT_EQ(TryParseDecimal("12.5"), std::nullopt);
}

// 1234567 just fits the seven digits, while 12345678 is rounded and turns scientific as
// 1.234568E+07. At the small end 0.0001 is written out and 0.00001 is not. Negative zero prints
// without its sign.
TEST_F(NumberFormatTest, FormatsFloatsWithSevenSignificantDigits) {
  struct Case {
    float value;
    std::string text;
  };
  const Case cases[] = {
      {1.01f, "1.01"},
      {2.0f, "2"},
      {1.1f, "1.1"},
      {0.1f, "0.1"},
      {-2.5f, "-2.5"},
      {1.0f / 3.0f, "0.3333333"},
      {2.0f / 3.0f, "0.6666667"},
      {1234567.0f, "1234567"},
      {12345678.0f, "1.234568E+07"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {1e20f, "1E+20"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFloatGeneral(c.value), c.text);
  }
}

TEST_F(NumberFormatTest, FloatTextUsesTheCurrentDecimalSeparator) {
  NumberFormat::SetCurrent(kCommaWithPointGroups);
  EXPECT_EQ(FormatFloatGeneral(1.5f), "1,5");
  // The decimal separator is swapped, but no group separator is written: the text is "1234,5", not
  // "1.234,5".
  EXPECT_EQ(FormatFloatGeneral(1234.5f), "1234,5");
  EXPECT_EQ(FormatFloatGeneral(3.0f), "3");
  EXPECT_EQ(FormatFloatGeneral(12345678.0f), "1,234568E+07");
}

}  // namespace
}  // namespace valdrek
