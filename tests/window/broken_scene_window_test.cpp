// A scene that cannot be loaded is shown in the window, and nothing plays behind it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "tests/window/window_run.h"

namespace valdrek::window_test {
namespace {

struct BrokenCase {
  const char* name;
  bool start_scene_broken;  // else the game scene, loaded by the start scene, is broken
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.name;
}

class BrokenSceneWindowTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSceneWindowTest, TheWindowShowsTheProblemAndTheRunFails) {
  if (!HaveDisplay()) GTEST_SKIP() << "no X display (run under xvfb-run)";
  ScratchDir dir;
  const auto content = dir.path() / "content";
  std::filesystem::create_directories(content / "scenes");
  std::ofstream(content / "build.json")
      << R"({"scenes": ["scenes/start.json", "scenes/game.json"]})";
  const std::string broken =
      R"({"objects": [{"name": "X", "components": [{"type": "NoSuchThing"}]}]})";
  if (GetParam().start_scene_broken) {
    std::ofstream(content / "scenes/start.json") << broken;
  } else {
    std::filesystem::copy_file(ContentDir() / "scenes/start.json", content / "scenes/start.json");
    std::ofstream(content / "scenes/game.json") << broken;
  }
  const auto png = dir.path() / "broken.png";
  const RunResult r = RunGame({"--content", content.string(), "--frames", "240", "--screenshot",
                               png.string(), "--data-dir", (dir.path() / "data").string()});
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("unknown component type 'NoSuchThing'"), std::string::npos) << r.output;
  Picture p;
  ASSERT_TRUE(p.Load(png));
  // The message: light text in the middle band of an otherwise dark window, and none of
  // the start scene's interface (its title sits at 62% of the height).
  int light_middle = 0, light_elsewhere = 0;
  for (int row = 0; row < p.height(); ++row) {
    for (int x = 0; x < p.width(); ++x) {
      if (p.At(x, row).Luma() < 150) continue;
      const bool middle = row > p.height() * 0.4 && row < p.height() * 0.6;
      ++(middle ? light_middle : light_elsewhere);
    }
  }
  EXPECT_GT(light_middle, 500);
  EXPECT_EQ(light_elsewhere, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenSceneWindowTest,
                         ::testing::Values(BrokenCase{"TheFirstScene", true},
                                           BrokenCase{"TheSceneLoadedNext", false}),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace valdrek::window_test
