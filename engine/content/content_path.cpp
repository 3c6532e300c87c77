#include "engine/content/content_path.h"

namespace valdrek {

namespace fs = std::filesystem;

std::string ContentPathProblem(const fs::path& root, const std::string& content_path,
                               const fs::path& file) {
  if (content_path.empty()) return "is empty";
  if (content_path.find('\0') != std::string::npos) return "holds a zero byte";
  const fs::path p(content_path);
  if (p.has_root_name() || p.has_root_directory())
    return "is absolute; it must be inside the content folder";
  const fs::path normal = p.lexically_normal();
  if (!normal.empty() && *normal.begin() == "..") return "leaves the content folder";
  // Symbolic links are followed as the open would follow them; a file that does not exist
  // (yet) is judged by the folders that do.
  std::error_code ec;
  const fs::path inside = fs::weakly_canonical(root, ec);
  if (ec) return {};  // no folder to leave: the open itself fails and says so
  const fs::path target = fs::weakly_canonical(file, ec);
  if (ec) return "cannot be resolved (" + ec.message() + ")";
  const fs::path relative = target.lexically_relative(inside);
  if (relative.empty() || *relative.begin() == "..")
    return "leads out of the content folder through a symbolic link";
  return {};
}

}  // namespace valdrek
