#pragma once
// The game without a window: the frame loop at the fixed frame time, then the summary line.
#include <filesystem>

#include "app/frontend/exit_status.h"
#include "app/options.h"

namespace valdrek {

// Played, CannotPlay (a scene, level or template failed to load) or BadArguments (no
// scene of that name).
ExitStatus RunHeadless(const Options& options, const std::filesystem::path& data_dir);

}  // namespace valdrek
