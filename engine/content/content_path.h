#pragma once
// The one check of every path into the content folder: scenes, templates, assets, resources
// and the window's textures and sprites all go through it.
#include <filesystem>
#include <string>

namespace valdrek {

// Why the content path `content_path`, read as the file `file` (the path under `root` with its
// extension), may not be read: "" when it may. It must be relative and stay inside the folder,
// and the file, with every symbolic link on its way resolved, must lie inside the folder too.
std::string ContentPathProblem(const std::filesystem::path& root, const std::string& content_path,
                               const std::filesystem::path& file);

}  // namespace valdrek
