/*
 * Loads the scene named game, steps it once and prints the log and the planet's health figures for
 * reading, asserting just that a PlanetHealth instance exists.
 */
#include <gtest/gtest.h>
#include <iostream>
#include "tests/support/test_world.h"
#include "game/planet/planet_health.h"
#include "game/planet/planet_pieces.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
namespace valdrek {
TEST(PlanetProbe, Loads) {
  testing::TestWorld w;
  bool ok = w.LoadScene("game");
  w.Step();
  for (auto& e : w.log().entries()) std::cout << int(e.level) << " " << e.message << "\n";
  std::cout << "game ok=" << ok << "\n";
  auto* ph = PlanetHealth::Instance.get();
  ASSERT_TRUE(ph);
  // The bar, the text and the parent may each be null, so each has a printed fallback.
  std::cout << ph->maxHealth.ToDouble() << " " << ph->currentHealth.ToDouble() << " " << (ph->progressBar? ph->progressBar->fillAmount : -1) << " " << (ph->healthText ? ph->healthText->text : "none") << " " << ph->gameObject().name() << " parent " << (ph->transform().parent() ? ph->transform().parent()->gameObject().name() : "-") << "\n";
}
}
