#pragma once
// The game in a window (see app/frontend/frontend.h).
#include <filesystem>

#include "app/options.h"

namespace valdrek {

// Exit status: 0 played, 1 a scene could not be played or the screenshot not written,
// 3 no display (with one line saying to use --headless).
int RunWindow(const Options& options, const std::filesystem::path& data_dir);

}  // namespace valdrek
