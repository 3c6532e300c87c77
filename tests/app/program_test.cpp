// The program as a whole: a signal ends a headless run with its save, and a broken scene
// or level ends it with a failing status.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "engine/log/log.h"
#include "engine/storage/preferences.h"

#include "tests/app/program_run.h"
#include "tests/support/test_world.h"

namespace valdrek {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ProgramRun;
using testing::TempDir;

// Bounds each wait, so a program that hangs fails its test instead of blocking the suite.
constexpr std::chrono::seconds kTimeout{60};

// Supplies the test name suffixes. The suite is instantiated with three signals, so the default
// branch stands for SIGHUP; a fourth would need its own case.
std::string SignalName(int signal) {
  switch (signal) {
    case SIGTERM:
      return "SIGTERM";
    case SIGINT:
      return "SIGINT";
    default:
      return "SIGHUP";
  }
}

class QuitSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignalTest, EndsTheFrameSavesTheSessionAndEndsByTheSignal) {
  const int signal = GetParam();
  TempDir dir;
  // Far longer than the test: only the signal can end it.
  ProgramRun run({"--headless", "--scene", "game", "--frames", "5184000", "--data-dir",
                  (dir.path() / "data").string()},
                 dir.path());
  // A signal sent before the handler is in place would end the process by its default action, with
  // no save, and the wait status would look the same.
  ASSERT_TRUE(run.WaitUntilCatching(signal, kTimeout)) << run.Stderr();
  run.Send(signal);
  const std::optional<int> status = run.Wait(kTimeout);
  ASSERT_TRUE(status) << "the program did not end";
  // The program has to die by the signal itself rather than exit with a code, so that its parent
  // can see why it ended.
  ASSERT_TRUE(WIFSIGNALED(*status)) << "exit status " << WEXITSTATUS(*status);
  EXPECT_EQ(WTERMSIG(*status), signal);
  // The quit notice reached the save driver, which saved before the end.
  EXPECT_THAT(run.Stderr(), HasSubstr("[info] data saved"));
  EXPECT_THAT(run.Stderr(), HasSubstr("seconds...DATA SAVED"));
  EXPECT_THAT(run.Stderr(), Not(HasSubstr("[error]")));
  EXPECT_THAT(run.Stdout(), HasSubstr("scene game, level 0"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "save.db"));
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return SignalName(info.param);
                         });

// The name becomes part of the test's name, so it may hold letters and digits but no blanks. The
// text replaces the whole file.
struct BrokenContentCase {
  std::string name;
  std::string file;  // inside the content folder
  std::string text;
};

class BrokenContentRunTest : public ::testing::TestWithParam<BrokenContentCase> {};

TEST_P(BrokenContentRunTest, EndsTheHeadlessRunWithExitOneAfterTheErrorLine) {
  const BrokenContentCase& c = GetParam();
  TempDir dir;
  const std::filesystem::path content = dir.path() / "content";
  // The files are damaged in a copy, so the real content folder stays intact for the other tests.
  std::filesystem::copy(VALDREK_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  // The temporary stream is closed at the end of this statement, so the text is written out before
  // the program starts.
  std::ofstream(content / c.file, std::ios::trunc) << c.text;
  // At 60 frames per second 30 seconds make 1800 frames, the count that must not appear in the
  // output below.
  ProgramRun run({"--headless", "--seconds", "30", "--content", content.string(), "--data-dir",
                  (dir.path() / "data").string()},
                 dir.path());
  const std::optional<int> status = run.Wait(kTimeout);
  ASSERT_TRUE(status) << "the program did not end";
  // A crash would end by a signal and fail here, before the exit code is read.
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 1) << run.Stdout() << run.Stderr();
  EXPECT_THAT(run.Stderr(), HasSubstr("[error] " + (content / c.file).string()));
  // It stopped at the failure instead of playing the 1800 frames.
  EXPECT_THAT(run.Stdout(), Not(HasSubstr("frames 1800,")));
}

// The three texts break in different ways: JSON cut short, a value of the wrong kind, and a number
// beyond a double.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenContentRunTest,
    ::testing::Values(BrokenContentCase{"StartScene", "scenes/start.json", "{"},
                      BrokenContentCase{"GameScene", "scenes/game.json", "{\"objects\": 5}"},
                      BrokenContentCase{"Level", "resources/Levels/Level 1.json",
                                        "{\"object\": {\"name\": \"Level 1\", \"layer\": 1e999}}"}),
    [](const ::testing::TestParamInfo<BrokenContentCase>& info) { return info.param.name; });

// A broken level template met later in play: the file's error is the one line, and the run
// ends with status 1.
TEST(ProgramTest, ABrokenLevelLaterInPlayIsOneLineAndStatusOne) {
  TempDir dir;
  const std::filesystem::path content = dir.path() / "content";
  const std::filesystem::path data = dir.path() / "data";
  std::filesystem::copy(VALDREK_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  const std::filesystem::path level = content / "resources/Levels/Level 47.json";
  std::ofstream(level, std::ios::trunc)
      << "{\"object\": {\"name\": \"Level 47\", \"layer\": 1e999}}";
  std::filesystem::create_directories(data);
  {
    Log log;
    Preferences prefs(data / "prefs.db", log);
    prefs.SetInt("currentLevel", 46);
    prefs.SetInt("levelPathNumber", 47);
  }
  ProgramRun run(
      {"--headless", "--seconds", "30", "--content", content.string(), "--data-dir", data.string()},
      dir.path());
  const std::optional<int> status = run.Wait(kTimeout);
  ASSERT_TRUE(status) << "the program did not end";
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 1) << run.Stdout() << run.Stderr();
  const std::string err = run.Stderr();
  size_t errors = 0;
  for (size_t at = err.find("[error]"); at != std::string::npos; at = err.find("[error]", at + 1))
    ++errors;
  EXPECT_EQ(errors, 1u) << err;
  EXPECT_THAT(err, HasSubstr("[error] " + level.string()));
  EXPECT_THAT(err, Not(HasSubstr("does not exist")));
  EXPECT_THAT(err, Not(HasSubstr("instead")));
}

// Every file of the folder with its size and modification time.
std::map<std::string, std::pair<uintmax_t, int64_t>> Snapshot(const std::filesystem::path& dir) {
  std::map<std::string, std::pair<uintmax_t, int64_t>> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    struct stat st {};
    ::stat(e.path().c_str(), &st);
    out[e.path().string()] = {
        static_cast<uintmax_t>(st.st_size),
        static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
  }
  return out;
}

// Whether a process holds a lock on the file (a line of /proc/locks names its inode).
bool LockedByAnyone(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return false;
  std::ifstream locks("/proc/locks");
  const std::string inode = ":" + std::to_string(st.st_ino) + " ";
  for (std::string line; std::getline(locks, line);)
    if (line.find("FLOCK") != std::string::npos && line.find(inode) != std::string::npos)
      return true;
  return false;
}

// One game per data folder: a second copy says so in one line and exits with status 1,
// touching no file; the lock goes with the process that held it, however it ended.
TEST(ProgramTest, ASecondCopyOnTheSameDataFolderIsRefused) {
  TempDir dir;
  const std::filesystem::path data = dir.path() / "data";
  const std::filesystem::path lock = data / "valdrek.lock";
  auto first = std::make_unique<ProgramRun>(
      std::vector<std::string>{"--headless", "--scene", "game", "--frames", "5184000", "--data-dir",
                               data.string()},
      dir.path());
  const auto end = std::chrono::steady_clock::now() + kTimeout;
  while (!LockedByAnyone(lock) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(LockedByAnyone(lock)) << first->Stderr();
  ASSERT_TRUE(first->WaitUntilCatching(SIGTERM, kTimeout));
  first->Send(SIGKILL);  // no quit, no save: the data folder stands still from here
  ASSERT_TRUE(first->Wait(kTimeout));
  EXPECT_FALSE(LockedByAnyone(lock)) << "the lock goes with its process";

  // Hold the lock as a running copy does, and start another.
  const int held = ::open(lock.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  const auto before = Snapshot(data);
  const std::filesystem::path second_dir = dir.path() / "second";
  std::filesystem::create_directories(second_dir);
  ProgramRun second(
      {"--headless", "--scene", "game", "--frames", "10", "--data-dir", data.string()}, second_dir);
  const std::optional<int> status = second.Wait(kTimeout);
  ::close(held);
  ASSERT_TRUE(status) << "the second copy did not end";
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 1);
  EXPECT_EQ(second.Stderr(), "valdrek: data folder " + data.string() +
                                 " is in use by another copy of the game; only one can play "
                                 "on it\n");
  EXPECT_EQ(second.Stdout(), "");
  EXPECT_EQ(Snapshot(data), before);

  // With the folder free again, a copy plays on it.
  ProgramRun third({"--headless", "--scene", "game", "--frames", "10", "--data-dir", data.string()},
                   second_dir);
  const std::optional<int> third_status = third.Wait(kTimeout);
  ASSERT_TRUE(third_status);
  ASSERT_TRUE(WIFEXITED(*third_status));
  EXPECT_EQ(WEXITSTATUS(*third_status), 0) << third.Stderr();
}

}  // namespace
}  // namespace valdrek
