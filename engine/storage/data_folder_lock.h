#pragma once
// DataFolderLock: one game per data folder. Two copies on one folder would each save over the
// other's progress, so the game holds an advisory lock (flock) on "valdrek.lock" there for its
// whole run; the system lets it go when the process ends, however it ends.
#include <filesystem>

namespace valdrek {

inline constexpr char kLockFileName[] = "valdrek.lock";

class DataFolderLock {
 public:
  // Takes the lock; throws std::runtime_error with a one-line message naming the folder when
  // another copy holds it (or the lock file cannot be opened). Writes nothing in the folder
  // but the empty lock file, and that only when it is missing.
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace valdrek
