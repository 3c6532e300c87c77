// A level played as a player plays it, only through the interface: from an empty save the
// player buys ships as the coins allow, merges whenever the merge button can be pressed and
// taps the planet, until the level is won. In the middle the game is quit and started again,
// and the same coins and fleet come back; after the win the next level starts with the coins
// earned and the win's resets applied.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/class_instance.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "game/core/economy/currency_data.h"
#include "game/core/level/game_manager.h"
#include "game/core/level/game_play_manager.h"
#include "game/fleet/button_add_ship.h"
#include "game/fleet/button_merge.h"
#include "game/fleet/ship_manager.h"
#include "game/planet/planet_health.h"
#include "tests/game/fleet/fleet_world.h"

namespace valdrek::fleet_test {
namespace {

using testing::TestWorld;

struct Player {
  TestWorld& w;
  int frame = 0;
  int adds = 0;
  int merges = 0;
  int taps = 0;

  // One frame of play: press what can be pressed, tap the planet now and then.
  void Play() {
    Button_AddShip* add = w.Find<Button_AddShip>();
    Button_Merge* merge = w.Find<Button_Merge>();
    if (merge != nullptr && merge->button->interactable) {
      w.Click(*merge->button);
      ++merges;
    } else if (add != nullptr && add->button->interactable) {
      w.Click(*add->button);
      ++adds;
    }
    if (frame % 40 == 0) {
      if (Camera* cam = w.Find<Camera>()) {
        const Vector3 p = cam->WorldToScreenPoint(Vector3(0, 0, 0));
        w.Tap(Vector2(p.x + static_cast<float>(frame % 7) * 10, p.y));
        ++taps;
      }
    }
    w.Step();
    ++frame;
  }
};

bool InGameScene() {
  return ShipManager::Instance.get() != nullptr && GameManager::Instance.get() != nullptr;
}

// The program's start: the start scene hands over to the game scene.
std::unique_ptr<TestWorld> StartGame(const testing::TestWorldOptions& options) {
  auto w = std::make_unique<TestWorld>(options);
  EXPECT_TRUE(w->LoadScene("start"));
  EXPECT_TRUE(w->StepUntil(InGameScene, 600));
  w->Step();
  return w;
}

TEST(PlayLevelTest, FromAnEmptySaveToAWonLevelWithAQuitInTheMiddle) {
  testing::TempDir dir;
  testing::TestWorldOptions options;
  options.data_dir = dir.path();

  auto w = StartGame(options);
  Player player{*w};
  // Play until a merge has been bought and more ships fly, then quit.
  ASSERT_TRUE(w->StepUntil(
      [&] {
        player.Play();
        return player.merges >= 1 && ShipManager::Instance->ShipsInOrbit.size() >= 2;
      },
      60 * 600));
  ASSERT_FALSE(GamePlayManager::Instance->hasWonLevel) << "the level was won before a merge";
  const LargeNumber coins = CurrencyData::Instance->Coins;
  const std::vector<int> fleet = ShipManager::Instance->fleetToSave();
  const int add_level = w->Find<Button_AddShip>()->buttonLevel;
  w->Quit();
  w.reset();

  w = StartGame(options);
  EXPECT_EQ(CurrencyData::Instance->Coins, coins);
  EXPECT_EQ(w->Find<Button_AddShip>()->buttonLevel, add_level);
  ASSERT_TRUE(
      w->StepUntil([&] { return ShipManager::Instance->ShipsInOrbit.size() == fleet.size(); },
                   60 * 2 * static_cast<int>(fleet.size() + 1)));
  std::vector<int> back;
  for (const auto& s : ShipManager::Instance->ShipsInOrbit) back.push_back(s->shipIndex);
  EXPECT_EQ(back, fleet);

  // On to the win.
  Player again{*w};
  ASSERT_TRUE(w->StepUntil(
      [&] {
        again.Play();
        return GamePlayManager::Instance->hasWonLevel;
      },
      60 * 1200));
  const Ref<GameManager> first(GameManager::Instance.get());
  // The level change saves in the frame in which the reload begins.
  ASSERT_TRUE(w->StepUntil([&] { return first && first->hasHitRestart; }, 600));
  const LargeNumber at_save = CurrencyData::Instance->Coins;
  ASSERT_TRUE(w->StepUntil([&] { return !first && InGameScene(); }, 600));
  w->Step(2);

  EXPECT_EQ(GameManager::Instance->LevelNumber, 1);
  EXPECT_EQ(CurrencyData::Instance->Coins, at_save);
  EXPECT_GT(at_save, LargeNumber(0));
  EXPECT_EQ(w->Find<Button_AddShip>()->buttonLevel, 0);
  EXPECT_EQ(w->Find<Button_Merge>()->buttonLevel, 0);
  w->StepSeconds(4);
  EXPECT_TRUE(ShipManager::Instance->ShipsInOrbit.empty());
  EXPECT_EQ(PlanetHealth::Instance->currentHealth, PlanetHealth::Instance->maxHealth);
  EXPECT_GT(player.adds + again.adds, 3);
  EXPECT_GT(player.taps + again.taps, 0);
}

}  // namespace
}  // namespace valdrek::fleet_test
