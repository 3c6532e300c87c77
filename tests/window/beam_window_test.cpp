// A beam weapon firing in the game scene: its line is drawn from the ship to the planet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/window/window_run.h"

namespace valdrek::window_test {
namespace {

// The game's content with one more object in the game scene: the plasma beam ship (level
// 7, two sockets) above the planet, nose down, firing by itself when `firing`.
RunResult PlayWithBeamShip(const ScratchDir& dir, bool firing, const std::filesystem::path& png) {
  const auto c = dir.path() / (firing ? "firing" : "idle");
  std::filesystem::create_directories(c / "scenes");
  // Copied, not linked: a content path that leads out through a symbolic link is refused.
  for (const char* d : {"assets", "prefabs", "resources"})
    std::filesystem::copy(ContentDir() / d, c / d, std::filesystem::copy_options::recursive);
  std::filesystem::copy_file(ContentDir() / "build.json", c / "build.json");
  std::filesystem::copy_file(ContentDir() / "scenes/start.json", c / "scenes/start.json");
  auto game = ReadJson(ContentDir() / "scenes/game.json");
  game["objects"].push_back(
      {{"prefab", "prefabs/ships/ship_7"},
       {"name", "Beamer"},
       {"position", {0, 8, 0}},
       {"rotation", {90, 0, 0}},
       {"components", {{{"type", "WeaponFire"}, {"fields", {{"testing", firing}}}}}}});
  std::ofstream(c / "scenes/game.json") << game.dump();
  // The first burst starts a second after the scene and holds for two.
  return RunGame({"--content", c.string(), "--scene", "game", "--frames", "100", "--screenshot",
                  png.string(), "--data-dir", (dir.path() / (firing ? "d1" : "d2")).string()});
}

// Rows between the ship's nose and the planet's top that show the beam's violet in the
// columns [x0, x1).
int BeamRows(const Picture& p, int x0, int x1) {
  int rows = 0;
  for (int row = 292; row < 346; ++row) {
    bool beam = false;
    for (int x = x0; x < x1; ++x) {
      const Rgb c = p.At(x, row);
      beam = beam || (c.b > 80 && c.b > c.g + 40 && c.r > c.g);
    }
    rows += beam ? 1 : 0;
  }
  return rows;
}

TEST(BeamWindowTest, AFiringBeamWeaponDrawsItsLineToThePlanet) {
  if (!HaveDisplay()) GTEST_SKIP() << "no X display (run under xvfb-run)";
  ScratchDir dir;
  const RunResult firing = PlayWithBeamShip(dir, true, dir.path() / "firing.png");
  ASSERT_EQ(firing.status, 0) << firing.output;
  const RunResult idle = PlayWithBeamShip(dir, false, dir.path() / "idle.png");
  ASSERT_EQ(idle.status, 0) << idle.output;
  Picture on, off;
  ASSERT_TRUE(on.Load(dir.path() / "firing.png"));
  ASSERT_TRUE(off.Load(dir.path() / "idle.png"));
  // Two sockets 0.22 either side of the middle: two lines about 6 pixels off centre.
  EXPECT_GT(BeamRows(on, 258, 268), 40);
  EXPECT_GT(BeamRows(on, 272, 282), 40);
  EXPECT_EQ(BeamRows(on, 200, 240), 0);
  EXPECT_EQ(BeamRows(off, 258, 282), 0);
}

}  // namespace
}  // namespace valdrek::window_test
