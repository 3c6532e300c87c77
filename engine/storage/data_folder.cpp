/*
 * Picks the data folder and makes sure it exists. ChooseFolder only builds a path from the first
 * source that is usable; ResolveDataFolder then creates it on disk. If that fails it throws, and
 * the next source is not tried.
 */
#include "engine/storage/data_folder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace valdrek {
namespace {

std::optional<std::filesystem::path> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::filesystem::path(value);
}

std::filesystem::path ChooseFolder(const std::optional<std::filesystem::path>& cliDir) {
  if (cliDir) {
    // An empty --data-dir is an error, whereas an empty environment variable is passed over.
    if (cliDir->empty()) throw std::runtime_error("data folder: --data-dir is given an empty path");
    return *cliDir;
  }
  if (auto own = Variable(kDataDirVariable)) return *own;
  // The XDG base directory rules say a relative path there is to be ignored.
  if (auto xdg = Variable("XDG_DATA_HOME"); xdg && xdg->is_absolute()) return *xdg / "valdrek";
  if (auto home = Variable("HOME")) return *home / ".local" / "share" / "valdrek";
  throw std::runtime_error(
      "data folder: none of --data-dir, VALDREK_DATA_DIR, XDG_DATA_HOME or HOME is set");
}

}  // namespace

std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& cliDir) {
  const std::filesystem::path folder = ChooseFolder(cliDir);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    throw std::runtime_error("data folder " + folder.string() + " cannot be created (" +
                             ec.message() + ")");
  }
  // Passing ec makes a failed check return false, so it ends in the throw below and not in a
  // filesystem_error.
  if (!std::filesystem::is_directory(folder, ec)) {
    throw std::runtime_error("data folder " + folder.string() + " is not a folder");
  }
  return folder;
}

}  // namespace valdrek
