/*
 * Ties the presentation's component classes and enums to the names by which scene content refers
 * to them. The one public function calls four file-local helpers, each covering a group of types.
 * The strings are spelled exactly as the classes are, odd spellings included, and changing one
 * would cut off content that already uses it.
 */
#include "game/presentation/register_presentation_types.h"

#include "engine/content/registration.h"
#include "game/presentation/animations/billboard.h"
#include "game/presentation/animations/rotate_360.h"
#include "game/presentation/animations/sublminal_flash.h"
#include "game/presentation/animations/text_color.h"
#include "game/presentation/animations/tutorial_tween.h"
#include "game/presentation/animations/ui_coin_text_anim.h"
#include "game/presentation/animations/ui_perfect_text_anim.h"
#include "game/presentation/cameras/cam_shake.h"
#include "game/presentation/cameras/camera_aspect_ratio_scaler.h"
#include "game/presentation/cameras/camera_auto_size.h"
#include "game/presentation/counters/currency_stat.h"
#include "game/presentation/offers/button_rewarded_ad.h"
#include "game/presentation/offers/button_tween.h"
#include "game/presentation/offers/rewarded_ad_spawner.h"
#include "game/presentation/stamp/fail_stamp.h"

namespace valdrek {

namespace {

void RegisterOffers() {
  // The numbers repeat the enumerators of RewardType by hand, so a new or renumbered reward must
  // be changed in both places. RewardedAdSpawner also relies on coins being 1 and diamonds 2.
  RegisterEnum<RewardType>({{"autoTap", 0}, {"coins", 1}, {"diamonds", 2}});
  RegisterComponent<ButtonRewardedAd>("ButtonRewardedAd");
  RegisterComponent<ButtonTween>("ButtonTween");
  RegisterComponent<RewardedAdSpawner>("RewardedAdSpawner");
}

void RegisterCounters() {
  // These pairs are written out by hand as well and must be kept in step with the enum nested in
  // CurrencyStat.
  RegisterEnum<CurrencyStat::Currency>(
      {{"None", 0}, {"Coins", 1}, {"Diamonds", 2}, {"PlanetParts", 3}});
  RegisterComponent<CurrencyStat>("CurrencyStat");
}

void RegisterAnimations() {
  RegisterComponent<TutorialTween>("TutorialTween");
  RegisterComponent<TextColor>("TextColor");
  RegisterComponent<SublminalFlash>("SublminalFlash");
  RegisterComponent<Billboard>("Billboard");
  RegisterComponent<Rotate360>("Rotate360");
  RegisterComponent<UI_CoinTextAnim>("UI_CoinTextAnim");
  RegisterComponent<UI_PerfectTextAnim>("UI_PerfectTextAnim");
}

void RegisterCameras() {
  RegisterComponent<CameraAspectRatioScaler>("CameraAspectRatioScaler");
  RegisterComponent<CameraAutoSize>("CameraAutoSize");
  RegisterComponent<CamShake>("CamShake");
  // The stamp has no group of its own and is registered here, beside the camera types.
  RegisterComponent<FailStamp>("FailStamp");
}

}  // namespace

void RegisterPresentationTypes() {
  RegisterOffers();
  RegisterCounters();
  RegisterAnimations();
  RegisterCameras();
}

}  // namespace valdrek
