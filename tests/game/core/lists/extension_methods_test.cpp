/*
 * Checks how amounts become short score text and how an audio source is started at a random pitch.
 * The score tests use a fixture that pins the process-wide number format, then pass tables of
 * amounts and expected texts to one helper. One test switches that format to a comma decimal, and
 * the fixture puts the old one back. The pitch test stands apart from the fixture and makes its
 * own engine.
 */
#include "game/core/lists/extension_methods.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/numbers/number_format.h"

namespace valdrek {
namespace {

struct ScoreCase {
  LargeNumber amount;
  std::string text;
};

class ExtensionMethodsTest : public testing::Test {
 protected:
  void SetUp() override { NumberFormat::SetCurrent(NumberFormat{'.', ','}); }
  void TearDown() override { NumberFormat::SetCurrent(saved_); }
  // Filled when the fixture is constructed, before SetUp changes the format, so TearDown restores
  // what was current before the test.
  NumberFormat saved_ = NumberFormat::Current();
};

void ExpectScores(const ScoreCase* begin, const ScoreCase* end) {
  for (const ScoreCase* c = begin; c != end; ++c) {
    // Names the amount in a failure, since the loop reports no index.
    SCOPED_TRACE(c->amount.ToString());
    EXPECT_EQ(ExtensionMethods::Score2dec(c->amount), c->text);
  }
}

TEST_F(ExtensionMethodsTest, ScoreNamesFollowTheSuffixRule) {
  const auto& names = ExtensionMethods::ScoreNames;
  ASSERT_EQ(names.size(), 109u);
  // The index of a two-letter name is 5 + 26 * first letter + second letter, counting from a = 0:
  // "dz" is 5 + 78 + 25 = 108, the last of 109.
  const std::pair<size_t, std::string> entries[] = {
      {0, ""},    {1, "k"},   {2, "M"},   {3, "B"},   {4, "T"},   {5, "aa"},  {6, "ab"},
      {30, "az"}, {31, "ba"}, {56, "bz"}, {57, "ca"}, {82, "cz"}, {83, "da"}, {108, "dz"}};
  for (const auto& [index, name] : entries) {
    EXPECT_EQ(names[index], name) << "index " << index;
  }
  std::set<std::string> seen;
  for (size_t i = 5; i < names.size(); ++i) {
    ASSERT_EQ(names[i].size(), 2u) << "index " << i;
    EXPECT_TRUE(names[i][0] >= 'a' && names[i][0] <= 'd') << "index " << i;
    EXPECT_TRUE(names[i][1] >= 'a' && names[i][1] <= 'z') << "index " << i;
    EXPECT_TRUE(seen.insert(names[i]).second) << "duplicate " << names[i];
  }
}

TEST_F(ExtensionMethodsTest, FormatsTheWorkedAmounts) {
  // Scaling starts at 900, not 1000, so 900 becomes 0.90k. 999 is 0.999k, which still has a
  // fraction and so shows as 1.00k, while 1000 is whole and shows as 1k. The last amount is built
  // from parts because 1e324 is beyond a double.
  const ScoreCase cases[] = {
      {0, "0.00"},
      {0.5, "0.50"},
      {1, "1"},
      {5, "5"},
      {12.5, "12.50"},
      {899, "899"},
      {899.999, "900.00"},
      {900, "0.90k"},
      {999, "1.00k"},
      {1000, "1k"},
      {1125, "1.13k"},
      {1500, "1.50k"},
      {123456, "123.46k"},
      {900000, "0.90M"},
      {2500000, "2.50M"},
      {1e9, "1B"},
      {1e12, "1T"},
      {1e15, "1aa"},
      {4.2e20, "420ab"},
      {LargeNumber::FromParts(1, 324), "1dz"},
  };
  ExpectScores(std::begin(cases), std::end(cases));
}

TEST_F(ExtensionMethodsTest, ThresholdAndRoundingEdges) {
  const ScoreCase cases[] = {
      {899.99, "899.99"},
      {0.004, "0.00"},
      {0.005, "0.01"},
      {899999, "900.00k"},  // 899.999k stays below the threshold and rounds up
      {999999, "1.00M"},
      {LargeNumber::FromParts(9, 323), "0.90dz"},
      {LargeNumber::FromParts(8.99, 323), "899dy"},
      // Negative amounts never reach the divisions and show two decimals.
      {-5, "-5.00"},
      {-1500, "-1500.00"},
  };
  ExpectScores(std::begin(cases), std::end(cases));
}

TEST_F(ExtensionMethodsTest, AmountsPastTheLastSuffixKeepIt) {
  // Suffix 108 stands for 1e324. With no further name the number itself grows: 9e326 leaves 900
  // even though that reaches the threshold, and 1e400 leaves 1E+76.
  const ScoreCase cases[] = {
      {LargeNumber::FromParts(9, 326), "900dz"},
      {LargeNumber::FromParts(1.5, 327), "1500dz"},
      {LargeNumber::FromParts(1, 400), "1E+76dz"},
      {LargeNumber::FromParts(1, LargeNumber::kMaxExponent), "1E+999999999999999676dz"},
  };
  ExpectScores(std::begin(cases), std::end(cases));
}

TEST_F(ExtensionMethodsTest, CommaDecimalDeviceShowsFractionsInTheGeneralForm) {
  // Scaled values below one keep two decimals, as in 0.90k, while larger fractions are not
  // rounded: 123456 gives 123.456k instead of 123.46k.
  const ScoreCase cases[] = {
      {12.5, "12.5"}, {1500, "1.5k"}, {123456, "123.456k"}, {900, "0.90k"}, {0.5, "0.50"},
      {1000, "1k"},   {5, "5"},       {2500000, "2.5M"},
  };
  // "12.5" reads back as 125 where '.' groups digits, and not at all where ' ' does.
  for (const NumberFormat format : {NumberFormat{',', '.'}, NumberFormat{',', ' '}}) {
    SCOPED_TRACE(testing::Message() << "group separator '" << format.group_separator << "'");
    NumberFormat::SetCurrent(format);
    ExpectScores(std::begin(cases), std::end(cases));
  }
}

}  // namespace
}  // namespace valdrek

// randomPitchPlay draws from the engine's generator and leaves a playing source alone.
TEST(RandomPitchPlayTest, StartsAtARandomPitchOnlyWhenSilent) {
  valdrek::Engine engine;
  valdrek::AudioClip clip("hit", 2.0f);
  valdrek::GameObject& go = engine.CreateGameObject("speaker");
  auto& source = go.AddComponent<valdrek::AudioSource>();
  source.clip = &clip;
  for (int i = 0; i < 50; ++i) {
    // Without the stop, the two-second clip would still be playing and the next call would draw no
    // pitch.
    source.Stop();
    valdrek::ExtensionMethods::randomPitchPlay(source);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_GE(source.pitch, 0.8f);
    EXPECT_LE(source.pitch, 1.3f);
  }
  // 1.0 lies inside the random range, so only an exact comparison can tell a kept pitch from a new
  // draw.
  source.pitch = 1.0f;
  valdrek::ExtensionMethods::randomPitchPlay(source);
  EXPECT_EQ(source.pitch, 1.0f) << "a playing source keeps its pitch";
}
