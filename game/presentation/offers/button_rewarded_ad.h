#pragma once
// ButtonRewardedAd: an offer button. Each time it is enabled it fixes its amount (the
// add-ship price for coins, a whole number from its range for diamonds); a press reports a
// design event to analytics and grants the reward at once, then raises GiveReward for every
// reward type. The auto-tap offer grants nothing itself: its GiveReward listeners are the
// reward.
#include "engine/core/bound_event.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/numbers/large_number.h"
#include "game/presentation/offers/reward_type.h"

namespace valdrek {

class Button;
class Button_AddShip;
class Text;
template <class T>
class TypeBuilder;

class ButtonRewardedAd : public Component {
 public:
  BoundEvent GiveReward;
  Ref<Button> button;
  RewardType rewardType = RewardType::autoTap;
  Ref<Button_AddShip> button_AddShip;
  // Lowest and highest diamond amount, both included.
  Vector2 minMaxAmount{0, 0};
  Ref<Text> rewardText;
  LargeNumber rewardValue = 0;

  void OnEnable() override;
  void OnDisable() override;

  void getRandomValue();
  void clickedAd();
  // Grants the reward; a coin or diamond reward without a wallet to take it is not granted,
  // and then GiveReward is not raised either.
  void successGiveReward();

  // The design event of a press: "RV Click:AutoTap", "RV Click:Coins", "RV Click:Diamonds".
  static const char* ClickEventName(RewardType type);

  static void Reflect(TypeBuilder<ButtonRewardedAd>& t);

 private:
  void ShowAmount();

  Ref<Button> listening_to_;
  int click_listener_ = 0;
};

}  // namespace valdrek
