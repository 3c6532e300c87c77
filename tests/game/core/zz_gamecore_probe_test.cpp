/*
 * Loads two scenes, each in its own world, and prints their log entries and load results; nothing
 * is asserted, so the output carries the outcome.
 */
#include <gtest/gtest.h>
#include <iostream>
#include "tests/support/test_world.h"
namespace valdrek {
TEST(GamecoreProbe, Loads) {
  testing::TestWorld w;
  bool ok = w.LoadScene("game");
  for (auto& e : w.log().entries()) std::cout << int(e.level) << " " << e.message << "\n";
  std::cout << "game ok=" << ok << "\n";
  testing::TestWorld w2;
  ok = w2.LoadScene("start");
  for (auto& e : w2.log().entries()) std::cout << int(e.level) << " " << e.message << "\n";
  std::cout << "start ok=" << ok << "\n";
}
}
