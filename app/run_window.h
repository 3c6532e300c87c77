#pragma once
// The game in a window (see app/frontend/frontend.h).
#include <filesystem>

#include "app/frontend/exit_status.h"
#include "app/options.h"

namespace valdrek {

// Played, CannotPlay (a scene could not be played or the screenshot not written),
// BadArguments (malformed scripted events) or NoDisplay (with one line saying to use
// --headless).
ExitStatus RunWindow(const Options& options, const std::filesystem::path& data_dir);

}  // namespace valdrek
