/*
 * Runs a two-state cycle from Update: waiting, then showing one offer. Both states measure from
 * spawnDelay, and the two flags rise in SpawnRewardButton and fall in HideRewardButtons. Hiding
 * alone leaves spawnDelay as it was, so a caller that wants a fresh pause must move it too, as
 * ResetTimers does.
 */
#include "game/presentation/offers/rewarded_ad_spawner.h"

#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace valdrek {

void RewardedAdSpawner::Start() {
  HideRewardButtons();
  spawnDelay = Time::time() + delayBetweenAds;
}

void RewardedAdSpawner::Update() {
  const float now = Time::time();
  if (!isSpawned && !isDisplaying && now >= spawnDelay) SpawnRewardButton();
  // With the defaults and a start at time 0, the offer is due at 300 and hidden at 420, and the
  // next is due at about 720.
  if (isDisplaying && now >= spawnDelay + displayDuration) {
    HideRewardButtons();
    spawnDelay = now + delayBetweenAds;
  }
}

void RewardedAdSpawner::SpawnRewardButton() {
  isSpawned = true;
  // The upper bound is excluded: this draws 1 (coins) or 2 (diamonds), not autoTap.
  currentRewardType = static_cast<RewardType>(Random::Range(1, 3));
  GameObject* offer =
      currentRewardType == RewardType::coins ? rv_coinButton.get() : rv_diamondButton.get();
  if (offer != nullptr) {
    // Activating it fixes the offer's amount.
    offer->SetActive(true);
    Transform& t = offer->transform();
    t.set_localScale({0, 0, 0});
    DOScale(t, {1, 1, 1}, 0.5f);
  }
  // Set even when the chosen button is missing, so an empty slot uses up its display time like a
  // real offer.
  isDisplaying = true;
}

void RewardedAdSpawner::HideRewardButtons() {
  if (GameObject* coin = rv_coinButton.get()) coin->SetActive(false);
  if (GameObject* diamond = rv_diamondButton.get()) diamond->SetActive(false);
  isSpawned = false;
  isDisplaying = false;
}

void RewardedAdSpawner::ResetTimers() {
  HideRewardButtons();
  spawnDelay = Time::time() + delayBetweenAds;
}

void RewardedAdSpawner::Reflect(TypeBuilder<RewardedAdSpawner>& t) {
  t.Field("rv_coinButton", &RewardedAdSpawner::rv_coinButton)
      .Field("rv_diamondButton", &RewardedAdSpawner::rv_diamondButton)
      .Field("delayBetweenAds", &RewardedAdSpawner::delayBetweenAds)
      .Field("displayDuration", &RewardedAdSpawner::displayDuration)
      .Method("SpawnRewardButton", &RewardedAdSpawner::SpawnRewardButton)
      .Method("HideRewardButtons", &RewardedAdSpawner::HideRewardButtons)
      .Method("ResetTimers", &RewardedAdSpawner::ResetTimers);
}

}  // namespace valdrek
