// A click on the add-ship button, pushed as SDL mouse events at the button's place on the
// screen, buys a ship: it flies into orbit and its fire earns coins.
#include <gtest/gtest.h>

#include <string>

#include "tests/window/window_run.h"

namespace valdrek::window_test {
namespace {

int Differing(const Picture& a, const Picture& b, int row0, int row1) {
  int n = 0;
  for (int row = row0; row < row1; ++row)
    for (int x = 0; x < a.width(); ++x) n += a.At(x, row).Distance(b.At(x, row)) > 60 ? 1 : 0;
  return n;
}

TEST(AddShipClickWindowTest, AClickOnTheButtonBuysAShipThatFliesIntoOrbitAndEarns) {
  if (!HaveDisplay()) GTEST_SKIP() << "no X display (run under xvfb-run)";
  ScratchDir dir;
  // The button sits at (200, 115) of the 1080 x 1920 interface: (100, 57) in the window.
  const RunResult clicked =
      RunGame({"--frames", "600", "--screenshot", (dir.path() / "clicked.png").string(),
               "--data-dir", (dir.path() / "d1").string()},
              "250:click:100:57");
  ASSERT_EQ(clicked.status, 0) << clicked.output;
  const RunResult idle =
      RunGame({"--frames", "600", "--screenshot", (dir.path() / "idle.png").string(), "--data-dir",
               (dir.path() / "d2").string()});
  ASSERT_EQ(idle.status, 0) << idle.output;
  EXPECT_NE(idle.output.find("coins 0.00,"), std::string::npos) << idle.output;
  EXPECT_EQ(clicked.output.find("coins 0.00,"), std::string::npos) << clicked.output;

  Picture a, b;
  ASSERT_TRUE(a.Load(dir.path() / "clicked.png"));
  ASSERT_TRUE(b.Load(dir.path() / "idle.png"));
  // Above the buttons: the ship in orbit, its shots and its income.
  EXPECT_GT(Differing(a, b, 160, 640), 150);
  // The button's price (30 below its middle) went up with the purchase.
  EXPECT_GT(Differing(a, b, 905, 930), 20);
}

}  // namespace
}  // namespace valdrek::window_test
