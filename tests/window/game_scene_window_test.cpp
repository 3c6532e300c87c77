// The game scene in a real window: what a player sees of the planet and the counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/window/window_run.h"

namespace valdrek::window_test {
namespace {

constexpr int kWidth = 540, kHeight = 960;

class GameSceneWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!HaveDisplay()) return;
    dir_ = new ScratchDir();
    // Four seconds: the start scene's bar has handed over to the game scene.
    run_ = new RunResult(
        RunGame({"--frames", "240", "--screenshot", (dir_->path() / "game.png").string(),
                 "--data-dir", (dir_->path() / "data").string()}));
    picture_ = new Picture();
    picture_->Load(dir_->path() / "game.png");
  }
  static void TearDownTestSuite() {
    delete picture_;
    delete run_;
    delete dir_;
  }
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "no X display (run under xvfb-run)";
    ASSERT_EQ(run_->status, 0) << run_->output;
    ASSERT_EQ(picture_->width(), kWidth);
    ASSERT_EQ(picture_->height(), kHeight);
  }

  static ScratchDir* dir_;
  static RunResult* run_;
  static Picture* picture_;
};
ScratchDir* GameSceneWindowTest::dir_ = nullptr;
RunResult* GameSceneWindowTest::run_ = nullptr;
Picture* GameSceneWindowTest::picture_ = nullptr;

// The camera and planet as the content places them: radius in pixels of a sphere of
// radius r at the origin, seen from the game camera in a window `height` pixels high.
// The camera keeps the horizontal field of view of its CameraAutoSize on every window.
float ProjectedRadius(float r, int height = kHeight, int width = kWidth) {
  const auto scene = ReadJson(ContentDir() / "scenes/game.json");
  float distance = 0, fov = 60;
  for (const auto& o : scene["objects"]) {
    if (o["name"] != "Main Camera") continue;
    distance = std::abs(o["position"][2].get<float>());
    fov = o["components"][0]["fields"]["fieldOfView"].get<float>();
    for (const auto& c : o["components"]) {
      if (c["type"] != "CameraAutoSize") continue;
      const float half = c["fields"]["horizontalFoV"].get<float>() * 0.5f * 3.14159265f / 180.0f;
      fov = 2 * std::atan(std::tan(half) * height / width) * 180.0f / 3.14159265f;
    }
  }
  const float angle = std::asin(r / distance);
  return std::tan(angle) / std::tan(fov * 0.5f * 3.14159265f / 180.0f) * height * 0.5f;
}

// Half the scale of a child of the level's celestial object (the unit sphere's radius).
float LevelOneRadius(const char* child) {
  const auto level = ReadJson(ContentDir() / "resources/Levels/Level 1.json");
  for (const auto& part : level["object"]["children"]) {
    if (part["name"] != "Celestial") continue;
    for (const auto& c : part["children"])
      if (c["name"] == child) return c["scale"][0].get<float>() * 0.5f;
  }
  return 0;
}

// Rays out of the centre on the sunlit upper right, above the rings: where the sky begins.
// Pieces on the surface lengthen a few; the median is the disc's edge (0: no edge found).
// Nine rays from `from` degrees on, `step` apart.
float DiscEdge(const Picture& p, int cx, int cy, int from = 30, int step = 10) {
  const Rgb background = p.At(5, 5);
  std::vector<float> edges;
  for (int degrees = from; degrees <= from + 8 * step; degrees += step) {
    const float a = static_cast<float>(degrees) * 3.14159265f / 180.0f;
    int sky_run = 0;
    for (float r = 5; r < static_cast<float>(p.width()); r += 1) {
      const int x = cx + static_cast<int>(std::lround(std::cos(a) * r));
      const int row = cy - static_cast<int>(std::lround(std::sin(a) * r));
      sky_run = p.At(x, row).Distance(background) < 40 ? sky_run + 1 : 0;
      if (sky_run == 3) {
        edges.push_back(r - 2);
        break;
      }
    }
  }
  if (edges.size() != 9) return 0;
  std::nth_element(edges.begin(), edges.begin() + 4, edges.end());
  return edges[4];
}

TEST_F(GameSceneWindowTest, ThePlanetIsALitDiscInTheMiddleWhereTheCameraProjectsIt) {
  const Picture& p = *picture_;
  const Rgb background = p.At(5, 5);
  const int cx = kWidth / 2, cy = kHeight / 2;
  // The middle of the window is planet, not sky.
  for (int dx = -2; dx <= 2; ++dx)
    for (int dy = -2; dy <= 2; ++dy) EXPECT_GT(p.At(cx + dx, cy + dy).Distance(background), 60);

  const float planet = ProjectedRadius(LevelOneRadius("Planet"));
  const float atmosphere = ProjectedRadius(LevelOneRadius("Atmosphere"));
  ASSERT_GT(planet, 50);
  const float edge = DiscEdge(p, cx, cy);
  ASSERT_GT(edge, 0) << "no disc edge";
  // The disc ends at the planet's radius or, with its glow, at the atmosphere's.
  EXPECT_GE(edge, planet - 3) << "planet " << planet << " atmosphere " << atmosphere;
  EXPECT_LE(edge, atmosphere + 3) << "planet " << planet << " atmosphere " << atmosphere;

  // Lit: the side toward the sun (up and right) is brighter than the far side.
  const int lit =
      p.At(cx + static_cast<int>(planet * 0.45f), cy - static_cast<int>(planet * 0.45f)).Luma();
  const int dark =
      p.At(cx - static_cast<int>(planet * 0.6f), cy + static_cast<int>(planet * 0.6f)).Luma();
  EXPECT_GT(lit, dark + 60) << "lit " << lit << " dark " << dark;
}

TEST_F(GameSceneWindowTest, TheCoinCounterIsDrawnWhereItsTextSits) {
  // CoinText sits at (220, 1840) of the 1080 x 1920 interface: (110, 920) in this window,
  // 40 rows from the top. Its colour is the coin gold.
  const Picture& p = *picture_;
  int min_x = kWidth, max_x = -1, min_row = kHeight, max_row = -1;
  for (int row = 0; row < kHeight / 4; ++row) {
    for (int x = 0; x < kWidth / 2; ++x) {
      const Rgb c = p.At(x, row);
      if (c.r > 200 && c.g > 140 && c.g < 220 && c.b < 90) {
        min_x = std::min(min_x, x);
        max_x = std::max(max_x, x);
        min_row = std::min(min_row, row);
        max_row = std::max(max_row, row);
      }
    }
  }
  ASSERT_GE(max_x, 0) << "no coin-coloured text in the upper left";
  EXPECT_NEAR((min_x + max_x) / 2.0, 110, 4);
  EXPECT_NEAR((min_row + max_row) / 2.0, 40, 5);
  // The counter shows the empty wallet as "0.00" at 48 reference pixels: 24 pixels high here,
  // about 50 wide.
  EXPECT_NEAR(max_row - min_row + 1, 18, 4);
  EXPECT_GT(max_x - min_x + 1, 35);
  EXPECT_LT(max_x - min_x + 1, 60);
}

// Another window size: a square window shows the game in its middle in a band of the
// widest portrait shape (3:4, 540 x 720); the camera's aspect follows the band and keeps its
// horizontal field of view, so the disc is in the middle at the band's scale.
TEST(GameSceneOtherWindowTest, ASquareWindowShowsTheDiscInItsMiddleAtItsBandsScale) {
  if (!HaveDisplay()) GTEST_SKIP() << "no X display (run under xvfb-run)";
  ScratchDir dir;
  const RunResult r =
      RunGame({"--window", "720x720", "--frames", "240", "--screenshot",
               (dir.path() / "square.png").string(), "--data-dir", (dir.path() / "data").string()});
  ASSERT_EQ(r.status, 0) << r.output;
  Picture p;
  ASSERT_TRUE(p.Load(dir.path() / "square.png"));
  ASSERT_EQ(p.width(), 720);
  // Low on the sunlit side: higher up, the wider disc reaches under the upgrade panels.
  const float edge = DiscEdge(p, 360, 360, 26, 2);
  EXPECT_GE(edge, ProjectedRadius(LevelOneRadius("Planet"), 720, 540) - 3);
  EXPECT_LE(edge, ProjectedRadius(LevelOneRadius("Atmosphere"), 720, 540) + 3);
}

}  // namespace
}  // namespace valdrek::window_test
