#pragma once
// FontAtlas: the printable ASCII glyphs of a TrueType font baked at one pixel size into
// an 8-bit coverage bitmap, and the layout of a line of text in it. CPU only; the
// renderer uploads the bitmap as a texture.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace valdrek::frontend {

// The font file's bytes, shared by every size baked from it.
class FontFile {
 public:
  // Null when the file cannot be read or is not a font.
  static std::shared_ptr<FontFile> Load(const std::filesystem::path& path);
  // The DejaVu face the interface uses (bold, so numbers read at small sizes).
  static std::filesystem::path DefaultPath();

  const std::vector<unsigned char>& bytes() const { return bytes_; }

 private:
  std::vector<unsigned char> bytes_;
};

// A glyph's quad: screen box (y down from the line's top) and atlas box in texels.
struct GlyphQuad {
  float x0, y0, x1, y1;
  float s0, t0, s1, t1;  // normalised atlas coordinates
};

class FontAtlas {
 public:
  static constexpr int kFirstChar = 32;
  static constexpr int kCharCount = 95;

  // Bakes `file` at `pixel_height` (the em height in pixels).
  FontAtlas(std::shared_ptr<FontFile> file, int pixel_height);

  int pixelHeight() const { return pixel_height_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& coverage() const { return bitmap_; }
  // From the top of a line to its baseline, and the whole line's height, in pixels.
  float ascent() const { return ascent_; }
  float lineHeight() const { return ascent_ - descent_; }

  // Advance width of the text in pixels (characters outside printable ASCII read as '?').
  float Measure(const std::string& text) const;
  // Glyph quads for the text starting at x = 0 with the line's top at y = 0.
  std::vector<GlyphQuad> Layout(const std::string& text) const;

 private:
  struct Baked {
    uint16_t x0, y0, x1, y1;
    float xoff, yoff, xadvance;
  };
  static int Index(unsigned char c);

  std::shared_ptr<FontFile> file_;
  int pixel_height_;
  int width_ = 0, height_ = 0;
  float ascent_ = 0, descent_ = 0;
  std::vector<uint8_t> bitmap_;
  std::array<Baked, kCharCount> glyphs_{};
};

}  // namespace valdrek::frontend
