/*
 * Feeds argument lists to ParseOptions and checks either the filled-in options or the exact
 * refusal text. The parser returns an optional and writes its reason to the caller's string, so
 * the good cases print that string when they fail and the bad cases compare it whole. The limits
 * are tested from both sides: the highest accepted values here, the first refused ones in the
 * table of bad arguments.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace valdrek {
namespace {

TEST(OptionsTest, ReadsEveryOption) {
  std::string error;
  auto o = ParseOptions({"--headless", "--frames", "120", "--scene", "game", "--data-dir", "/tmp/x",
                         "--content", "/c", "--seed", "7"},
                        error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 120);
  // Seconds and frames are optionals, and giving one leaves the other unset.
  EXPECT_FALSE(o->seconds);
  EXPECT_EQ(o->scene, "game");
  EXPECT_EQ(o->data_dir, std::filesystem::path("/tmp/x"));
  EXPECT_EQ(o->content_dir, std::filesystem::path("/c"));
  EXPECT_EQ(o->seed, 7u);
}

TEST(OptionsTest, WindowSizeAndScreenshot) {
  std::string error;
  // The frame count is needed here: a screenshot without --frames or --seconds is refused.
  auto o = ParseOptions({"--window", "720x1280", "--frames", "5", "--screenshot", "s.png"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_FALSE(o->headless);
  EXPECT_EQ(o->window_width, 720);
  EXPECT_EQ(o->window_height, 1280);
  EXPECT_EQ(o->screenshot, std::filesystem::path("s.png"));
  // An empty command line is valid and yields the default window size.
  auto d = ParseOptions({}, error);
  ASSERT_TRUE(d) << error;
  EXPECT_EQ(d->window_width, 540);
  EXPECT_EQ(d->window_height, 960);
}

TEST(OptionsTest, SecondsTakeFractions) {
  std::string error;
  auto o = ParseOptions({"--headless", "--seconds", "2.5"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
}

// A count too long for any integer type is reported as above the limit, not as malformed. In the
// same way 1e308 is a finite number and fails at the limit, while inf and nan already fail as
// numbers.
TEST(OptionsTest, BadArgumentsAreRefusedWithAReason) {
  // The arguments leave out the program name; the text is the whole expected error, so a change of
  // wording in the parser must be repeated here.
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--bogus"}, "unknown argument '--bogus'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames needs a whole number, not 'ten'"},
      {{"--frames", "-3"}, "--frames needs a whole number, not '-3'"},
      {{"--seconds", "1x"}, "--seconds needs a number of seconds, not '1x'"},
      {{"--seconds", "1", "--frames", "2"}, "--seconds and --frames exclude each other"},
      {{"--seed", "-1"}, "--seed needs a whole number, not '-1'"},
      {{"--window", "540"}, "--window needs a size such as 540x960, not '540'"},
      {{"--window", "0x960"}, "--window needs a size such as 540x960, not '0x960'"},
      {{"--window", "540x-9"}, "--window needs a size such as 540x960, not '540x-9'"},
      {{"--headless", "--frames", "3", "--screenshot", "a.png"},
       "--screenshot needs the window and --frames or --seconds"},
      {{"--screenshot", "a.png"}, "--screenshot needs the window and --frames or --seconds"},
      // Runs that would end at once with a nonsense count, or never end.
      {{"--seconds", "nan"}, "--seconds needs a number of seconds, not 'nan'"},
      {{"--seconds", "inf"}, "--seconds needs a number of seconds, not 'inf'"},
      {{"--seconds", "-inf"}, "--seconds needs a number of seconds, not '-inf'"},
      {{"--seconds", "-0.5"}, "--seconds needs a number of seconds, not '-0.5'"},
      {{"--seconds", "1e308"}, "--seconds must be at most 86400, not '1e308'"},
      {{"--seconds", "1e17"}, "--seconds must be at most 86400, not '1e17'"},
      {{"--seconds", "86400.5"}, "--seconds must be at most 86400, not '86400.5'"},
      {{"--frames", "9223372036854775807"},
       "--frames must be at most 5184000, not '9223372036854775807'"},
      {{"--frames", "99999999999999999999999"},
       "--frames must be at most 5184000, not '99999999999999999999999'"},
      {{"--frames", "5184001"}, "--frames must be at most 5184000, not '5184001'"},
      {{"--frames", "+5"}, "--frames needs a whole number, not '+5'"},
      {{"--frames", ""}, "--frames needs a whole number, not ''"},
  };
  for (const auto& c : cases) {
    // A fresh string for each case, so a message left by the case before cannot satisfy the
    // comparison.
    std::string error;
    EXPECT_FALSE(ParseOptions(c.args, error)) << c.says;
    EXPECT_EQ(error, c.says);
  }
}

TEST(OptionsTest, TheLimitsThemselvesAreAccepted) {
  std::string error;
  auto seconds = ParseOptions({"--headless", "--seconds", "86400"}, error);
  ASSERT_TRUE(seconds) << error;
  // The two limits agree at 60 frames per second: 86400 * 60 = 5184000.
  EXPECT_EQ(*seconds->seconds, kMaxSeconds);
  auto frames = ParseOptions({"--headless", "--frames", "5184000"}, error);
  ASSERT_TRUE(frames) << error;
  EXPECT_EQ(*frames->frames, kMaxFrames);
  auto none = ParseOptions({"--headless", "--frames", "0"}, error);
  ASSERT_TRUE(none) << error;
  // Zero is a count that was given, distinct from an unset one; the assertion above tests the
  // outer optional, not this number.
  EXPECT_EQ(*none->frames, 0);
}

TEST(OptionsTest, HelpSaysTheLimits) {
  const std::string usage = Usage();
  // The limits are spelled out as digits, so raising a constant without the help text showing the
  // new value fails here.
  EXPECT_NE(usage.find("0 to 86400"), std::string::npos) << usage;
  EXPECT_NE(usage.find("0 to 5184000"), std::string::npos) << usage;
}

}  // namespace
}  // namespace valdrek
