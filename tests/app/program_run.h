#pragma once
// ProgramRun: the valdrek program as a child process, its output caught in files, for
// tests of what it does as a whole (exit status, signals, its lines).
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace valdrek::testing {

class ProgramRun {
 public:
  // Starts the program with `args` (the program name is added); output goes to files in
  // `dir`.
  ProgramRun(const std::vector<std::string>& args, const std::filesystem::path& dir);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  // Waits until the program has its handler for `signal` in place; false on a timeout or
  // when it ended first.
  bool WaitUntilCatching(int signal, std::chrono::milliseconds timeout);
  void Send(int signal);
  // Waits for the end; the raw wait status, or nullopt on a timeout (the child is killed).
  std::optional<int> Wait(std::chrono::milliseconds timeout);

  std::string Stdout() const;
  std::string Stderr() const;

 private:
  pid_t pid_ = -1;
  std::filesystem::path out_, err_;
};

}  // namespace valdrek::testing
