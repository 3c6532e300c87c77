/*
 * Copies, renames and compares files, with a target name claimed only if it is free. CopyWhole
 * fills a ".partial" neighbour through CopyBytes, syncs and closes it, then has RenameNoReplace
 * give it the final name. Failures travel as errno values, with 0 for success, until CopyWhole
 * wraps them in a std::error_code.
 */
#include "engine/storage/file_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <vector>

namespace valdrek {
namespace {

constexpr size_t kChunk = 64 * 1024;

// Closes a descriptor when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now; the errno of a failed close, else 0.
  int Close() {
    // fd_ is cleared first so the destructor does not close the same number again, which might by
    // then belong to another file.
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Copies every byte; 0, or the errno of the failure.
int CopyBytes(int in, int out) {
  std::vector<char> buffer(kChunk);
  for (;;) {
    const ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got == 0) return 0;
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // write() may take less than it is given: if 40000 of 65536 bytes go out, the next round
    // writes the remaining 25536 from offset 40000.
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(out, buffer.data() + done, static_cast<size_t>(got - done));
      if (put < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      done += put;
    }
  }
}

}  // namespace

int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The file system cannot rename exclusively; a hard link can claim the name exclusively.
  if (link(from.c_str(), to.c_str()) != 0) return errno;
  if (unlink(from.c_str()) != 0) return errno;
  return 0;
}

std::error_code CopyWhole(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::path partial = to;
  partial += ".partial";
  int error = 0;
  {
    Fd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) return {errno, std::generic_category()};
    // A leftover of a run that died mid-copy is taken over.
    Fd out(::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (out.get() < 0) return {errno, std::generic_category()};
    error = CopyBytes(in.get(), out.get());
    // The data must reach the disk before the rename makes it visible under the final name. The
    // first error is kept; a failed close counts too, as some file systems report write errors
    // only then.
    if (error == 0 && ::fsync(out.get()) != 0) error = errno;
    const int closed = out.Close();
    if (error == 0) error = closed;
  }
  if (error == 0) error = RenameNoReplace(partial, to);
  if (error != 0) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return {error, std::generic_category()};
  }
  return {};
}

bool SameBytes(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(a, ec);
  if (ec || std::filesystem::file_size(b, ec) != size || ec) return false;
  std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
  if (!x || !y) return false;
  std::vector<char> p(kChunk), q(kChunk);
  while (x && y) {
    x.read(p.data(), static_cast<std::streamsize>(p.size()));
    y.read(q.data(), static_cast<std::streamsize>(q.size()));
    if (x.gcount() != y.gcount()) return false;
    if (!std::equal(p.begin(), p.begin() + x.gcount(), q.begin())) return false;
  }
  // A short last read sets eof and ends the loop: 70000 bytes are read as 65536 and 4464.
  // Requiring eof on both tells a full comparison from a read error.
  return x.eof() && y.eof();
}

}  // namespace valdrek
