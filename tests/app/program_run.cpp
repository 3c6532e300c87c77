/*
 * Starts the program with posix_spawn, its output redirected to files, and follows it by polling.
 * The process id is the shared state: it is positive while the child is unreaped and -1 once it
 * has been reaped or could not be started, and the waiting, sending and destroying code all test
 * it first. That keeps a signal from reaching another process that was later given the same id.
 */
#include "tests/app/program_run.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace valdrek::testing {

namespace {
std::string ReadFile(const std::filesystem::path& file) {
  // A file that cannot be opened yields an empty text.
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

ProgramRun::ProgramRun(const std::vector<std::string>& args, const std::filesystem::path& dir)
    : out_(dir / "stdout.txt"), err_(dir / "stderr.txt") {
  std::vector<std::string> all{VALDREK_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers are taken after the last insertion, since a growing vector would move its
  // strings; `all` must live until the spawn returns.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard input is empty, so the child cannot wait for a terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

ProgramRun::~ProgramRun() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    // A killed child stays a zombie until it is waited for.
    waitpid(pid_, nullptr, 0);
  }
}

bool ProgramRun::WaitUntilCatching(int signal, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  const std::filesystem::path status = "/proc/" + std::to_string(pid_) + "/status";
  while (pid_ > 0 && std::chrono::steady_clock::now() < end) {
    // SigCgt: the caught signals as a hexadecimal mask, bit N-1 for signal N.
    std::ifstream in(status);
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("SigCgt:", 0) != 0) continue;
      const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
      // SIGTERM is 15, so its bit is 1 << 14, or 0x4000.
      if (mask & (1ULL << (signal - 1))) return true;
    }
    // The status is dropped here, so a later Wait returns nullopt.
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

void ProgramRun::Send(int signal) {
  if (pid_ > 0) kill(pid_, signal);
}

std::optional<int> ProgramRun::Wait(std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (pid_ > 0) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return status;
    }
    // The deadline is tested after the poll, so even a timeout of zero looks once.
    if (std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // After a timeout the id is kept, and the destructor kills and reaps the child.
  return std::nullopt;
}

std::string ProgramRun::Stdout() const {
  return ReadFile(out_);
}
std::string ProgramRun::Stderr() const {
  return ReadFile(err_);
}

}  // namespace valdrek::testing
