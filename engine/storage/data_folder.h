#pragma once
// Where the game keeps its files: the save and the preferences.
#include <filesystem>
#include <optional>

namespace valdrek {

inline constexpr char kSaveFileName[] = "save.db";
inline constexpr char kPreferencesFileName[] = "prefs.db";
// Environment variable that overrides the data folder when no --data-dir is given.
inline constexpr char kDataDirVariable[] = "VALDREK_DATA_DIR";

// The data folder: `cliDir` (the --data-dir value) when given, else $VALDREK_DATA_DIR,
// else $XDG_DATA_HOME/valdrek, else $HOME/.local/share/valdrek. Empty variables count as
// unset, and so does a relative XDG_DATA_HOME. Creates the folder and returns it; throws
// std::runtime_error with a one-line message naming the folder when that is impossible.
std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& cliDir);

}  // namespace valdrek
