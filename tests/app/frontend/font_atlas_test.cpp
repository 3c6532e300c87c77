#include "app/frontend/font_atlas.h"

#include <gtest/gtest.h>

namespace valdrek::frontend {
namespace {

class FontAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = FontFile::Load(FontFile::DefaultPath());
    ASSERT_TRUE(file_) << FontFile::DefaultPath();
  }
  std::shared_ptr<FontFile> file_;
};

TEST_F(FontAtlasTest, TextWidthIsTheSumOfItsAdvancesAndDigitsAreEvenlySpaced) {
  FontAtlas atlas(file_, 32);
  EXPECT_EQ(atlas.Measure(""), 0.0f);
  const float one = atlas.Measure("1");
  // Tabular digits: counters do not shift as the number changes.
  for (const char* digits : {"0", "5", "8", "9"}) EXPECT_FLOAT_EQ(atlas.Measure(digits), one);
  EXPECT_FLOAT_EQ(atlas.Measure("1.50K"), atlas.Measure("1") + atlas.Measure(".") +
                                              atlas.Measure("5") + atlas.Measure("0") +
                                              atlas.Measure("K"));
  // Twice the size, about twice the width.
  FontAtlas big(file_, 64);
  EXPECT_NEAR(big.Measure("12345"), 2 * atlas.Measure("12345"), 2.0f);
  EXPECT_NEAR(big.lineHeight(), 2 * atlas.lineHeight(), 1.0f);
}

TEST_F(FontAtlasTest, LayoutGivesOneQuadPerVisibleGlyphOnWholePixelsInsideTheAtlas) {
  FontAtlas atlas(file_, 48);
  const auto quads = atlas.Layout("A B\xC3\xA9");  // a space draws nothing; "é" reads as "??"
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_LT(quads[0].x1, quads[1].x0);
  for (const GlyphQuad& q : quads) {
    EXPECT_EQ(q.x0, static_cast<float>(static_cast<int>(q.x0)));
    EXPECT_EQ(q.y0, static_cast<float>(static_cast<int>(q.y0)));
    EXPECT_GT(q.x1, q.x0);
    EXPECT_GE(q.s0, 0.0f);
    EXPECT_LE(q.s1, 1.0f);
    EXPECT_LE(q.t1, 1.0f);
    // Glyphs hang below the line's top and reach no further than its height.
    EXPECT_GE(q.y0, 0.0f);
    EXPECT_LE(q.y1, atlas.lineHeight() + 1);
  }
  EXPECT_EQ(quads[2].s0, quads[3].s0);  // both are the question mark
  EXPECT_FLOAT_EQ(atlas.Measure("\xC3\xA9"), 2 * atlas.Measure("?"));
}

TEST_F(FontAtlasTest, LargeSizesStillFitEveryGlyph) {
  FontAtlas atlas(file_, 200);
  EXPECT_GE(atlas.width(), 1024);
  EXPECT_EQ(atlas.Layout("W").size(), 1u);
  EXPECT_GT(atlas.Layout("W").front().x1 - atlas.Layout("W").front().x0, 150);
}

TEST(FontFileTest, AMissingOrBrokenFileIsNoFont) {
  EXPECT_FALSE(FontFile::Load("/nonexistent/font.ttf"));
  EXPECT_FALSE(FontFile::Load("/etc/hostname"));
}

}  // namespace
}  // namespace valdrek::frontend
