/*
 * The constructor takes an exclusive flock without waiting, and the lock lasts while the
 * descriptor in fd_ stays open; the destructor closes it.
 */
#include "engine/storage/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace valdrek {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kLockFileName;
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    throw std::runtime_error("data folder " + folder.string() + ": the lock file " + file.string() +
                             " cannot be opened (" + std::strerror(errno) + ")");
  }
  int rc;
  do {
    rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // Saved first because close() may change errno, which decides the message below. The
    // destructor does not run when a constructor throws, so the descriptor has to be closed here.
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK) {
      throw std::runtime_error("data folder " + folder.string() +
                               " is in use by another copy of the game; only one can play on it");
    }
    throw std::runtime_error("data folder " + folder.string() + ": the lock file " + file.string() +
                             " cannot be locked (" + std::strerror(error) + ")");
  }
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace valdrek
