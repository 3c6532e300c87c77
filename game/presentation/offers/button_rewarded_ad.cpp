/*
 * Runs a reward button from offer to payout. Enabling it hooks up the click and fixes the amount
 * on offer; a click logs an analytics event, pays coins or diamonds into the wallet and then
 * invokes GiveReward. The autoTap type has no amount and touches no wallet, so its effect comes
 * entirely from the listeners of GiveReward.
 */
#include "game/presentation/offers/button_rewarded_ad.h"

#include <cmath>

#include "engine/content/registration.h"
#include "engine/core/class_instance.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/services/analytics.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/economy/currency_data.h"
#include "game/core/feedback/pool_manager.h"
#include "game/core/lists/extension_methods.h"
#include "game/fleet/button_add_ship.h"

namespace valdrek {

namespace {
// Icons spawned per payout, whatever the amount paid.
constexpr int kCoinIcons = 20;
constexpr int kDiamondIcons = 10;
}  // namespace

const char* ButtonRewardedAd::ClickEventName(RewardType type) {
  switch (type) {
    case RewardType::autoTap:
      return "RV Click:AutoTap";
    case RewardType::coins:
      return "RV Click:Coins";
    case RewardType::diamonds:
      return "RV Click:Diamonds";
  }
  // Reached only when the value is none of the enumerators above.
  return "RV Click:AutoTap";
}

void ButtonRewardedAd::OnEnable() {
  if (Button* b = button.get()) {
    // The listener checks this reference on each click, so a click after the component is gone
    // does nothing.
    Ref<ButtonRewardedAd> self(this);
    click_listener_ = b->onClick.AddListener([self] {
      if (self) self->clickedAd();
    });
    // Remembers which button got the listener, so OnDisable removes it from that one even if
    // `button` has been changed since.
    listening_to_ = b;
  }
  getRandomValue();
}

void ButtonRewardedAd::OnDisable() {
  if (Button* b = listening_to_.get()) b->onClick.RemoveListener(click_listener_);
  listening_to_.reset();
}

// Sets the amount that a later click pays. It stays fixed until the next call: neither a payout
// nor a change in the ship's cost refreshes it.
void ButtonRewardedAd::getRandomValue() {
  switch (rewardType) {
    case RewardType::coins:
      if (Button_AddShip* add_ship = button_AddShip.get()) {
        // The coin offer is worth the current cost on the add-ship button.
        rewardValue = add_ship->costValue;
      } else {
        Debug::LogError("ButtonRewardedAd on '" + gameObject().name() +
                        "': no button_AddShip set; the coin offer keeps its amount");
      }
      ShowAmount();
      break;
    case RewardType::diamonds:
      // Rounded down to whole diamonds: a draw of 7.8 offers 7, and a draw below 1 offers 0.
      rewardValue = LargeNumber(std::floor(Random::Range(minMaxAmount.x, minMaxAmount.y)));
      ShowAmount();
      break;
    case RewardType::autoTap:
      break;
  }
}

void ButtonRewardedAd::ShowAmount() {
  if (Text* t = rewardText.get()) t->text = ExtensionMethods::Score2dec(rewardValue);
}

void ButtonRewardedAd::clickedAd() {
  // The event is logged before the payout, so a click counts even when the wallet is missing and
  // nothing is granted.
  Analytics::Get().DesignEvent(ClickEventName(rewardType));
  successGiveReward();
}

void ButtonRewardedAd::successGiveReward() {
  if (rewardType != RewardType::autoTap) {
    CurrencyData* wallet = CurrencyData::Instance.get();
    if (wallet == nullptr) {
      Debug::LogError("ButtonRewardedAd on '" + gameObject().name() +
                      "': no wallet in the scene; the reward is not granted");
      // Leaves before the icons and GiveReward, so listeners are not told of a reward that was not
      // paid.
      return;
    }
    // The icons only decorate the grant: without a pool manager the reward is still paid.
    PoolManager* pools = PoolManager::Instance.get();
    const Vector3 at = transform().position();
    if (rewardType == RewardType::coins) {
      if (pools != nullptr)
        for (int i = 0; i < kCoinIcons; ++i) pools->spawnCoin(at, true);
      wallet->addCoins(rewardValue);
    } else {
      // Only diamonds are left here, as autoTap was excluded above.
      if (pools != nullptr)
        for (int i = 0; i < kDiamondIcons; ++i) pools->spawnDiamond(at, true);
      wallet->addDiamonds(rewardValue);
    }
  }
  // Comes last, so listeners already see the new wallet balance.
  GiveReward.Invoke();
}

void ButtonRewardedAd::Reflect(TypeBuilder<ButtonRewardedAd>& t) {
  t.Field("GiveReward", &ButtonRewardedAd::GiveReward)
      .Field("button", &ButtonRewardedAd::button)
      .Field("rewardType", &ButtonRewardedAd::rewardType)
      .Field("button_AddShip", &ButtonRewardedAd::button_AddShip)
      .Field("minMaxAmount", &ButtonRewardedAd::minMaxAmount)
      .Field("rewardText", &ButtonRewardedAd::rewardText)
      .Method("getRandomValue", &ButtonRewardedAd::getRandomValue)
      .Method("clickedAd", &ButtonRewardedAd::clickedAd)
      .Method("successGiveReward", &ButtonRewardedAd::successGiveReward)
      .Validate([](const ButtonRewardedAd& b) {
        // A range below zero would take diamonds away with a "reward".
        const Vector2 r = b.minMaxAmount;
        // Both ends are checked because either one can bound the draw; zero is accepted.
        return r.x < 0 || r.y < 0 ? std::string("minMaxAmount must not be negative")
                                  : std::string();
      });
}

}  // namespace valdrek
