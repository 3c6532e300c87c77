#include "fuzz/fuzz_session.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/input/finger_input.h"
#include "engine/ui/button.h"
#include "game/core/level/game_play_manager.h"
#include "game/fleet/button_merge.h"
#include "game/fleet/ship_manager.h"
#include "game/planet/planet_health.h"
#include "game/weapons/weapon_fire.h"

namespace valdrek::fuzz {

namespace {

// Twice a second, as a hurried player would.
constexpr int kPressEvery = 30;

void PressEveryButton(Engine& engine) {
  // A press may switch other buttons on or off: the list is taken first.
  for (Button* b : engine.FindObjectsOfType<Button>()) b->Click();
}

void Observe(SessionReach& reach) {
  if (const GamePlayManager* gp = GamePlayManager::Instance.get(); gp && gp->hasWonLevel)
    reach.won = true;
  ShipManager* ships = ShipManager::Instance.get();
  if (ships == nullptr) return;
  reach.most_ships_in_orbit = std::max(reach.most_ships_in_orbit, ships->ShipsInOrbit.size());
  size_t firing = 0;
  for (const auto& s : ships->ShipsInOrbit) {
    if (!s) continue;
    reach.highest_ship_index = std::max(reach.highest_ship_index, s->shipIndex);
    if (const WeaponFire* fire = s->GetComponent<WeaponFire>(); fire && fire->burstRoutineRunning())
      ++firing;
  }
  reach.most_ships_firing = std::max(reach.most_ships_firing, firing);
}

// The merge button's level counts the merges bought.
int64_t MergesBought(Engine& engine) {
  int64_t level = 0;
  for (const Button_Merge* b : engine.FindObjectsOfType<Button_Merge>(true))
    level += b->buttonLevel;
  return level;
}

}  // namespace

SessionReach PlaySession(Engine& engine) {
  SessionReach reach;
  engine.Run(1);
  // The planet in play at the start; a won level swaps it for another.
  const Ref<PlanetHealth> planet(PlanetHealth::Instance.get());
  const LargeNumber health = planet ? planet->currentHealth : LargeNumber(0);
  const int64_t merges = MergesBought(engine);
  const int width = engine.settings().screenWidth;
  const int height = engine.settings().screenHeight;
  for (int frame = 1; frame < kSessionFrames; ++frame) {
    if (frame % kPressEvery == 0) {
      PressEveryButton(engine);
      // The planet sits in the middle of the screen.
      engine.Get<FingerInput>().QueueTap(Vector2(width * 0.5f, height * 0.5f));
    }
    engine.Run(1);
    Observe(reach);
  }
  reach.merges = MergesBought(engine) - merges;
  reach.planet_damaged = planet && planet->currentHealth < health;
  engine.SendFocus(false);
  engine.SendFocus(true);
  engine.Run(2);
  engine.SendQuit();
  return reach;
}

}  // namespace valdrek::fuzz
