// Windows outside the portrait shapes the game is laid out for show it in a centred band of
// the nearest shape with plain black bars beside it (or above and below): the planet and the
// launch pad lie in the band, nothing of the game reaches a bar, a click on a bar does
// nothing, and the band follows the window when it is resized.
#include <gtest/gtest.h>

#include <string>

#include "tests/window/window_run.h"

namespace valdrek::window_test {
namespace {

struct Band {
  int x, y, width, height;  // screen pixels, origin at the bottom left
};

struct Shot {
  const char* name;
  int width, height;
  Band band;
  const char* events = "";
};

// Pixels of the game (anything but plain black) on the bars.
int GameOnBars(const Picture& p, const Band& b) {
  int n = 0;
  for (int row = 0; row < p.height(); ++row) {
    const int y = p.height() - 1 - row;
    for (int x = 0; x < p.width(); ++x) {
      const bool in_band = x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height;
      if (!in_band && p.At(x, row).Luma() > 0) ++n;
    }
  }
  return n;
}

// Bright pixels (the lit planet or the pad) in a box given in fractions of the band.
int BrightIn(const Picture& p, const Band& b, float x0, float x1, float y0, float y1) {
  int n = 0;
  for (int y = b.y + static_cast<int>(y0 * b.height); y < b.y + static_cast<int>(y1 * b.height);
       ++y)
    for (int x = b.x + static_cast<int>(x0 * b.width); x < b.x + static_cast<int>(x1 * b.width);
         ++x)
      n += p.At(x, p.height() - 1 - y).Luma() > 90 ? 1 : 0;
  return n;
}

TEST(ScreenBandWindowTest, ThePlanetAndThePadLieInTheBandAndNothingOfTheGameOnTheBars) {
  if (!HaveDisplay()) GTEST_SKIP() << "no X display (run under xvfb-run)";
  const Shot shots[] = {
      {"wide", 800, 600, {175, 0, 450, 600}},
      {"square", 700, 700, {87, 0, 525, 700}},
      {"tall", 400, 1000, {0, 33, 400, 933}},
      // Opened at the phone shape and dragged wide while it plays.
      {"resized", 800, 600, {175, 0, 450, 600}, "5:resize:800:600"},
  };
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.name);
    ScratchDir dir;
    const std::string size =
        s.events[0] != '\0' ? "540x960" : std::to_string(s.width) + "x" + std::to_string(s.height);
    const RunResult r =
        RunGame({"--window", size, "--frames", "120", "--screenshot",
                 (dir.path() / "shot.png").string(), "--data-dir", (dir.path() / "d").string()},
                s.events);
    ASSERT_EQ(r.status, 0) << r.output;
    Picture p;
    ASSERT_TRUE(p.Load(dir.path() / "shot.png"));
    ASSERT_EQ(p.width(), s.width);
    ASSERT_EQ(p.height(), s.height);
    EXPECT_EQ(GameOnBars(p, s.band), 0);
    // The band itself is the game's: its dark sky, not the bars' black.
    EXPECT_GT(p.At(s.band.x + 2, p.height() - 1 - (s.band.y + s.band.height / 2)).Luma(), 0);
    // The planet in the band's middle, the pad below it above the buttons.
    EXPECT_GT(BrightIn(p, s.band, 0.4f, 0.6f, 0.45f, 0.55f), 100) << "the planet";
    EXPECT_GT(BrightIn(p, s.band, 0.42f, 0.58f, 0.12f, 0.3f), 50) << "the pad";
  }
}

// In an 800 x 600 window the add-ship button sits at (294, 36) of the window, (119, 36) of
// the band: a click on the left bar at (119, 36) is where the button would be were input not
// mapped into the band, and buys nothing; a click on the button buys a ship that earns.
TEST(ScreenBandWindowTest, AClickOnABarDoesNothingAndAClickInTheBandReachesTheGame) {
  if (!HaveDisplay()) GTEST_SKIP() << "no X display (run under xvfb-run)";
  ScratchDir dir;
  const auto run = [&](const std::string& name, const std::string& click) {
    return RunGame(
        {"--window", "800x600", "--frames", "600", "--data-dir", (dir.path() / name).string()},
        "250:click:" + click);
  };
  const RunResult bar = run("bar", "119:36");
  ASSERT_EQ(bar.status, 0) << bar.output;
  EXPECT_NE(bar.output.find("coins 0.00,"), std::string::npos) << bar.output;
  const RunResult band = run("band", "294:36");
  ASSERT_EQ(band.status, 0) << band.output;
  EXPECT_EQ(band.output.find("coins 0.00,"), std::string::npos) << band.output;
}

}  // namespace
}  // namespace valdrek::window_test
