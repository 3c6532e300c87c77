/*
 * Keeps the start, win and loss of a level as one-way flags, each of which lets its event be
 * raised once. A flag is set before its event or wait begins, so a listener or a second caller
 * that comes back in returns at once. Nothing here clears the flags.
 */
#include "game/core/level/game_play_manager.h"

#include "engine/content/registration.h"
#include "engine/core/class_instance.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/economy/purchase_level.h"
#include "game/core/level/win_reset.h"

namespace valdrek {

void GamePlayManager::Awake() {
  // A second copy still finishes its wake step.
  Instance.Claim(*this);
  EngineSettings& s = Engine::Current().settings();
  s.targetFrameRate = 60;
  s.multiTouchEnabled = false;
}

void GamePlayManager::StartGame() {
  if (hasGameStarted) return;
  // Awake set the same rate; setting it again undoes a change made in between.
  Engine::Current().settings().targetFrameRate = 60;
  hasGameStarted = true;
  levelStartEvent.Invoke();
}

void GamePlayManager::levelWon() {
  if (hasWonLevel) return;
  hasWonLevel = true;
  // In memory only: the next save, if one comes before the reload, keeps these zeros.
  if (button_AddShip) button_AddShip->buttonLevel = 0;
  if (button_Merge) button_Merge->buttonLevel = 0;
  StartCoroutine(delayWin());
}

Routine GamePlayManager::delayWin() {
  // The two waits run one after the other, 0.5 s and then 1.0 s, and the flag set in levelWon
  // keeps a second countdown from starting meanwhile.
  co_await WaitForSeconds{0.5f};
  co_await WaitForSeconds{1.0f};
  hasWonLevel = true;
  levelWonEvent.Invoke();
  Debug::Log("Won");
}

void GamePlayManager::levelLost() {
  if (hasLevelLost) return;
  hasLevelLost = true;
  levelLostEvent.Invoke();
}

// The three state flags are not registered, so they start from their false defaults.
void GamePlayManager::Reflect(TypeBuilder<GamePlayManager>& t) {
  t.Field("levelStartEvent", &GamePlayManager::levelStartEvent)
      .Field("levelWonEvent", &GamePlayManager::levelWonEvent)
      .Field("levelLostEvent", &GamePlayManager::levelLostEvent)
      .Field("planetHealthBar", &GamePlayManager::planetHealthBar)
      .Field("healthText", &GamePlayManager::healthText)
      .Field("shipManager", &GamePlayManager::shipManager)
      .Field("button_AddShip", &GamePlayManager::button_AddShip)
      .Field("button_Merge", &GamePlayManager::button_Merge)
      .Method("StartGame", &GamePlayManager::StartGame)
      .Method("levelWon", &GamePlayManager::levelWon)
      .Method("levelLost", &GamePlayManager::levelLost);
}

}  // namespace valdrek
