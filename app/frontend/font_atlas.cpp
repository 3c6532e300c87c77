/*
 * Reads a font file, bakes its glyphs into a square coverage bitmap and turns strings into
 * textured quads. Load checks the bytes before the constructor parses them again for one pixel
 * height, and Measure and Layout then only read the baked table. Both step by the same xadvance,
 * so a measured width equals the distance the layout's pen travels. The constructor dereferences
 * its file, so a null from Load must be caught before an atlas is made.
 */
#include "app/frontend/font_atlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

namespace valdrek::frontend {

// The parse here is only a probe: its stbtt_fontinfo is dropped, and the bytes alone are kept.
std::shared_ptr<FontFile> FontFile::Load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  auto file = std::make_shared<FontFile>();
  file->bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The font parser trusts its input: only a file that starts as a font gets to it.
  const auto& b = file->bytes_;
  // The size test comes first because the other tests read the first four bytes; an empty or
  // 3-byte file stops there.
  const bool font_tag = b.size() >= 12 && ((b[0] == 0 && b[1] == 1 && b[2] == 0 && b[3] == 0) ||
                                           std::equal(b.begin(), b.begin() + 4, "true") ||
                                           std::equal(b.begin(), b.begin() + 4, "OTTO"));
  stbtt_fontinfo info;
  if (!font_tag || stbtt_InitFont(&info, b.data(), 0) == 0) return nullptr;
  return file;
}

std::filesystem::path FontFile::DefaultPath() {
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

// Maps a byte to a slot in glyphs_: 'A' (65) gives 33, while byte 200 becomes '?' (63) and gives
// 31. Text is read byte by byte, so a two-byte UTF-8 character shows as two question marks.
int FontAtlas::Index(unsigned char c) {
  if (c < kFirstChar || c >= kFirstChar + kCharCount) c = '?';
  return c - kFirstChar;
}

FontAtlas::FontAtlas(std::shared_ptr<FontFile> file, int pixel_height)
    : file_(std::move(file)), pixel_height_(pixel_height < 1 ? 1 : pixel_height) {
  stbtt_fontinfo info;
  stbtt_InitFont(&info, file_->bytes().data(), 0);
  const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixel_height_));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // The font's units times scale give pixels. Descent is normally negative, which is why
  // lineHeight() subtracts it.
  ascent_ = static_cast<float>(ascent) * scale;
  descent_ = static_cast<float>(descent) * scale;

  // Grow the bitmap until every glyph fits.
  stbtt_bakedchar baked[kCharCount];
  // A positive result means all the glyphs fitted. Otherwise the side doubles (128, 256, 512, up
  // to 4096) and the bake starts again on a zeroed bitmap.
  for (int side = 128;; side *= 2) {
    width_ = height_ = side;
    bitmap_.assign(static_cast<size_t>(side) * side, 0);
    const int rows =
        stbtt_BakeFontBitmap(file_->bytes().data(), 0, static_cast<float>(pixel_height_),
                             bitmap_.data(), side, side, kFirstChar, kCharCount, baked);
    if (rows > 0 || side >= 4096) break;
  }
  for (int i = 0; i < kCharCount; ++i) {
    glyphs_[i] = {baked[i].x0,   baked[i].y0,   baked[i].x1,      baked[i].y1,
                  baked[i].xoff, baked[i].yoff, baked[i].xadvance};
  }
}

float FontAtlas::Measure(const std::string& text) const {
  float x = 0;
  for (unsigned char c : text) x += glyphs_[Index(c)].xadvance;
  return x;
}

std::vector<GlyphQuad> FontAtlas::Layout(const std::string& text) const {
  std::vector<GlyphQuad> out;
  out.reserve(text.size());
  // The pen keeps its fraction and only the drawn position is rounded, so errors do not add up:
  // with an advance of 7.4 and no offset, pens 7.4, 14.8 and 22.2 draw at 7, 15 and 22.
  float x = 0;
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  for (unsigned char c : text) {
    const Baked& g = glyphs_[Index(c)];
    // A glyph with an empty box, such as the space, makes no quad but still moves the pen.
    if (g.x1 > g.x0) {
      // Whole pixels keep the glyphs sharp: the atlas was baked unfiltered.
      const float gx = static_cast<float>(static_cast<int>(x + g.xoff + 0.5f));
      const float gy = static_cast<float>(static_cast<int>(ascent_ + g.yoff + 0.5f));
      out.push_back(
          {gx, gy, gx + (g.x1 - g.x0), gy + (g.y1 - g.y0), g.x0 / w, g.y0 / h, g.x1 / w, g.y1 / h});
    }
    x += g.xadvance;
  }
  return out;
}

}  // namespace valdrek::frontend
