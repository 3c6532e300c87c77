// Application events from the window reach the components: the save cycle runs as on a
// phone (focus lost, minimised, closed), and without a display the program says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "tests/window/window_run.h"

namespace valdrek::window_test {
namespace {

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

struct EventCase {
  const char* name;
  const char* events;
  int saves;           // "data saved" lines, the one at quit included
  const char* frames;  // frames played, as the summary says
};

void PrintTo(const EventCase& c, std::ostream* os) {
  *os << c.name;
}

class AppEventsWindowTest : public ::testing::TestWithParam<EventCase> {};

TEST_P(AppEventsWindowTest, WindowEventsRunTheSaveCycle) {
  if (!HaveDisplay()) GTEST_SKIP() << "no X display (run under xvfb-run)";
  const EventCase& c = GetParam();
  ScratchDir dir;
  const auto data = dir.path() / "data";
  const RunResult r = RunGame({"--frames", "200", "--data-dir", data.string()}, c.events);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(Count(r.output, "[info] data saved"), c.saves) << r.output;
  EXPECT_EQ(Count(r.output, "...DATA SAVED"), 1) << r.output;
  EXPECT_NE(r.output.find(std::string("frames ") + c.frames + ","), std::string::npos) << r.output;
  EXPECT_TRUE(std::filesystem::exists(data / "save.db"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppEventsWindowTest,
    ::testing::Values(
        EventCase{"NoEventsSaveOnlyAtTheEnd", "", 1, "200"},
        EventCase{"FocusLostSaves", "150:focus-lost", 2, "200"},
        EventCase{"FocusLostAndRegainedSaveTwice", "120:focus-lost;130:focus-gained", 3, "200"},
        EventCase{"MinimiseSavesAndRestoreDoesNot", "150:minimise;160:restore", 2, "200"},
        EventCase{"ClosingTheWindowQuits", "150:close", 1, "150"}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

TEST(NoDisplayTest, WithoutADisplayOneLineSaysToUseHeadless) {
  ScratchDir dir;
  const std::string program = VALDREK_PROGRAM;
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy '" + program +
                          "' --frames 5 --data-dir '" + (dir.path() / "d").string() + "' 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[512];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  // SDL may add its own lines; ours is the one that names the way out.
  EXPECT_EQ(Count(out, "--headless"), 1) << out;
  EXPECT_NE(out.find("valdrek: cannot open a window"), std::string::npos) << out;
  EXPECT_EQ(out.find("frames per second"), std::string::npos) << out;
}

}  // namespace
}  // namespace valdrek::window_test
