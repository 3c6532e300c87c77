// The program as a whole: a signal ends a headless run with its save, and a broken scene
// or level ends it with a failing status.
#include <signal.h>
#include <sys/wait.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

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

}  // namespace
}  // namespace valdrek
