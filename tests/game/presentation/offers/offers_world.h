#pragma once
// The offers' test scene: a wallet at power level 50 (multiplier 1.5), the icon pools, the
// add-ship button on its real price curve, the coin, diamond and auto-tap offers (the first two
// hidden) and the spawner; frames of 1/4 s.
#include <memory>
#include <string>

#include "tests/support/test_world.h"

namespace valdrek::presentation_test {

struct OffersOptions {
  float delay = 300;
  float display = 120;
  bool reset_on_reward = true;  // the shown offers' GiveReward runs ResetTimers
  std::string diamond_range = "[5, 10]";
};

std::string OffersScene(const OffersOptions& options = {});
std::unique_ptr<testing::TestWorld> OpenOffers(const OffersOptions& options = {});

}  // namespace valdrek::presentation_test
