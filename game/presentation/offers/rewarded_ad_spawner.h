#pragma once
// RewardedAdSpawner: shows the coin offer or the diamond offer, at even odds, for
// displayDuration seconds after every delayBetweenAds seconds without one (game time: a time
// scale of 0 stops its clock). The display is counted from the moment the offer was due.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/presentation/offers/reward_type.h"

namespace valdrek {

class GameObject;
template <class T>
class TypeBuilder;

class RewardedAdSpawner : public Component {
 public:
  Ref<GameObject> rv_coinButton;
  Ref<GameObject> rv_diamondButton;
  float delayBetweenAds = 300;
  float displayDuration = 120;
  bool isSpawned = false;
  bool isDisplaying = false;
  // When the next offer is due; while one shows, the start of its display.
  float spawnDelay = 0;
  RewardType currentRewardType = RewardType::coins;

  void Start() override;
  void Update() override;

  void SpawnRewardButton();
  void HideRewardButtons();
  // Hides both offers and starts the pause again (the offers' GiveReward, by role).
  void ResetTimers();

  static void Reflect(TypeBuilder<RewardedAdSpawner>& t);
};

}  // namespace valdrek
