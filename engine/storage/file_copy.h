#pragma once
// File moves and copies that never leave a half-made file under a name that counts.
#include <filesystem>
#include <system_error>

namespace valdrek {

// Renames without ever replacing an existing target. 0, or the errno of the failure.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// Copies `from` to `to` through a temporary file beside `to`, synced to disk and renamed into
// place only when whole; an existing `to` is never replaced. On any failure (a full disk, a
// file-size limit) the temporary file is removed and nothing is at `to`.
std::error_code CopyWhole(const std::filesystem::path& from, const std::filesystem::path& to);

// Whether two files hold the same bytes (false when either cannot be read).
bool SameBytes(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace valdrek
