// The interface's text drawing at the pixel level: a known string at a known size, drawn
// by the program in a window, covers exactly the glyph boxes the font gives it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <stb_truetype.h>

#include "tests/window/window_run.h"

namespace valdrek::window_test {
namespace {

// The ink's left and right edge relative to the start of the line, from the font itself:
// advances without kerning, the first glyph's box start and the last glyph's box end.
struct Ink {
  float advance = 0;
  int left = 0, right = 0, top = 0, bottom = 0;  // top/bottom: relative to the baseline
  float ascent = 0, descent = 0;
};

Ink Measure(const std::string& text, float pixels) {
  std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  stbtt_fontinfo font;
  stbtt_InitFont(&font, bytes.data(), 0);
  const float scale = stbtt_ScaleForPixelHeight(&font, pixels);
  int a = 0, d = 0, gap = 0;
  stbtt_GetFontVMetrics(&font, &a, &d, &gap);
  Ink ink;
  ink.ascent = a * scale;
  ink.descent = d * scale;
  ink.top = 1 << 20;
  ink.bottom = -(1 << 20);
  float x = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    int adv = 0, lsb = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointHMetrics(&font, text[i], &adv, &lsb);
    stbtt_GetCodepointBitmapBox(&font, text[i], scale, scale, &x0, &y0, &x1, &y1);
    if (i == 0) ink.left = x0;
    if (i + 1 == text.size()) ink.right = static_cast<int>(x) + x1;
    ink.top = std::min(ink.top, y0);
    ink.bottom = std::max(ink.bottom, y1);
    x += adv * scale;
  }
  ink.advance = x;
  return ink;
}

struct TextCase {
  const char* name;
  const char* text;
  int size;
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.name;
}

class TextPixelsWindowTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextPixelsWindowTest, GlyphBoxesHaveTheFontsWidthAndHeight) {
  if (!HaveDisplay()) GTEST_SKIP() << "no X display (run under xvfb-run)";
  const TextCase& c = GetParam();
  ScratchDir dir;
  // A scene of one white text centred at (300, 400) on black, no interface scaling.
  const auto content = dir.path() / "content";
  std::filesystem::create_directories(content / "scenes");
  std::ofstream(content / "build.json") << R"({"scenes": ["scenes/text.json"]})";
  std::ofstream(content / "scenes/text.json")
      << R"({"objects": [
        {"name": "Camera", "tag": "MainCamera", "components": [
          {"type": "Camera", "fields": {"backgroundColor": "#000000"}}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Label", "position": [300, 400, 0], "components": [
            {"type": "Text", "fields": {"text": ")"
      << c.text << R"(", "fontSize": )" << c.size << R"(, "color": "#ffffff"}}]}]}]})";
  const auto png = dir.path() / "text.png";
  const RunResult r =
      RunGame({"--content", content.string(), "--window", "600x800", "--frames", "2",
               "--screenshot", png.string(), "--data-dir", (dir.path() / "data").string()});
  ASSERT_EQ(r.status, 0) << r.output;
  Picture p;
  ASSERT_TRUE(p.Load(png));
  int min_x = p.width(), max_x = -1, min_row = p.height(), max_row = -1;
  for (int row = 0; row < p.height(); ++row) {
    for (int x = 0; x < p.width(); ++x) {
      if (p.At(x, row).Luma() > 40) {
        min_x = std::min(min_x, x);
        max_x = std::max(max_x, x);
        min_row = std::min(min_row, row);
        max_row = std::max(max_row, row);
      }
    }
  }
  ASSERT_GE(max_x, 0) << "no text drawn";
  const Ink ink = Measure(c.text, static_cast<float>(c.size));
  // The line starts half its advance left of the centre; its box is centred vertically.
  const int start = static_cast<int>(std::lround(300 - ink.advance * 0.5f));
  EXPECT_NEAR(max_x - min_x + 1, ink.right - ink.left, 2);
  EXPECT_NEAR(min_x, start + ink.left, 2);
  EXPECT_NEAR(max_x + 1, start + ink.right, 2);
  const float top_row = 800 - std::round(400 + (ink.ascent - ink.descent) * 0.5f);
  EXPECT_NEAR(min_row, top_row + ink.ascent + ink.top, 2);
  EXPECT_NEAR(max_row + 1, top_row + ink.ascent + ink.bottom, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextPixelsWindowTest,
    ::testing::Values(TextCase{"CapitalsAt64", "MWMW", 64},
                      TextCase{"NumberWithSuffixAt48", "12.50K", 48},
                      TextCase{"SmallDigitsAt18", "9876543210", 18},
                      // Above 64 pixels the atlas is baked in steps of 8 and scaled.
                      TextCase{"LargeAt120", "Valdrek", 120}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace valdrek::window_test
