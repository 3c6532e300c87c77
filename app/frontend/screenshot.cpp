/*
 * Reads the back buffer, turns the rows the right way up, makes every pixel opaque and writes a
 * PNG.
 */
#include "app/frontend/screenshot.h"

#include <cstdint>
#include <vector>

#include <epoxy/gl.h>
#include <stb_image_write.h>

namespace valdrek::frontend {

bool WriteScreenshot(const std::filesystem::path& file, int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "nothing drawn to write to " + file.string();
    return false;
  }
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  // Rows are packed without padding, to match the size of the pixels buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // The back buffer's contents are undefined after a swap, so this has to run before it.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows run bottom-up; PNG rows top-down. The window is opaque.
  std::vector<uint8_t> flipped(pixels.size());
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    // With a height of 600, output row 0 comes from GL row 599.
    const uint8_t* src = pixels.data() + static_cast<size_t>(height - 1 - y) * row;
    std::copy(src, src + row, flipped.data() + static_cast<size_t>(y) * row);
  }
  // Alpha is every fourth byte, starting at index 3.
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  if (stbi_write_png(file.c_str(), width, height, 4, flipped.data(), static_cast<int>(row)) == 0) {
    error = "cannot write the screenshot " + file.string();
    return false;
  }
  return true;
}

}  // namespace valdrek::frontend
