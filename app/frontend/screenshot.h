#pragma once
// Writes what was just drawn into the current framebuffer as a PNG.
#include <filesystem>
#include <string>

namespace valdrek::frontend {

// False with a one-line reason in `error`.
bool WriteScreenshot(const std::filesystem::path& file, int width, int height, std::string& error);

}  // namespace valdrek::frontend
