/*
 * Registers the presentation's enums and components with the content system, tying quoted names to
 * C++ members and methods. The public entry point runs four helpers, one per group of types.
 * Values that the components work out for themselves while running are mostly left unregistered.
 * Two components also carry a validation rule that rejects values their code could not use
 * sensibly.
 */
#include "game/presentation/register_presentation_types.h"

#include "engine/audio/audio_source.h"
#include "engine/content/registration.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/vcam/impulse_source.h"
#include "engine/vcam/virtual_camera.h"
#include "game/fleet/button_add_ship.h"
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

// The quoted names are separate from the C++ identifiers: renaming a member in code leaves its
// registered name as it was.
void RegisterOffers() {
  // The numbers repeat those in the enum's declaration and must change with them;
  // RewardedAdSpawner also casts a random 1 or 2 to this type.
  RegisterEnum<RewardType>({{"autoTap", 0}, {"coins", 1}, {"diamonds", 2}});
  // rewardValue is left out because enabling the button works it out again for coins and diamonds.
  RegisterComponent<ButtonRewardedAd>("ButtonRewardedAd")
      .Field("GiveReward", &ButtonRewardedAd::GiveReward)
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
        // Both ends are checked, since the amount is drawn between them: (-5, 10) is refused for
        // its low end, while (0, 0) passes.
        return r.x < 0 || r.y < 0 ? std::string("minMaxAmount must not be negative")
                                  : std::string();
      });
  RegisterComponent<ButtonTween>("ButtonTween").Field("target", &ButtonTween::target);
  // The display flags and spawnDelay are not registered, as Start resets them; currentRewardType
  // is drawn at each spawn.
  RegisterComponent<RewardedAdSpawner>("RewardedAdSpawner")
      .Field("rv_coinButton", &RewardedAdSpawner::rv_coinButton)
      .Field("rv_diamondButton", &RewardedAdSpawner::rv_diamondButton)
      .Field("delayBetweenAds", &RewardedAdSpawner::delayBetweenAds)
      .Field("displayDuration", &RewardedAdSpawner::displayDuration)
      .Method("SpawnRewardButton", &RewardedAdSpawner::SpawnRewardButton)
      .Method("HideRewardButtons", &RewardedAdSpawner::HideRewardButtons)
      .Method("ResetTimers", &RewardedAdSpawner::ResetTimers);
}

void RegisterCounters() {
  // These numbers must stay equal to the enumerators in CurrencyStat, where the chosen kind
  // decides which wallet amount is followed.
  RegisterEnum<CurrencyStat::Currency>(
      {{"None", 0}, {"Coins", 1}, {"Diamonds", 2}, {"PlanetParts", 3}});
  // targetAmount matters most for the kind None, where no wallet amount replaces it and the
  // counter eases to the registered value. startAmount is overwritten with currentAmount whenever
  // an ease begins. The wallet reference, the start time and the running flag are left out as
  // running state.
  RegisterComponent<CurrencyStat>("CurrencyStat")
      .Field("currency", &CurrencyStat::currency)
      .Field("currencyText", &CurrencyStat::currencyText)
      .Field("currentAmount", &CurrencyStat::currentAmount)
      .Field("lerpDuration", &CurrencyStat::lerpDuration)
      .Field("startAmount", &CurrencyStat::startAmount)
      .Field("targetAmount", &CurrencyStat::targetAmount)
      .Validate([](const CurrencyStat& c) {
        // An ease of no length would divide by zero every frame.
        return c.lerpDuration > 0 ? std::string()
                                  : std::string("lerpDuration must be greater than 0");
      });
}

void RegisterAnimations() {
  RegisterComponent<TutorialTween>("TutorialTween");
  // Only the colour is registered; the text itself is looked up on the same object at start.
  RegisterComponent<TextColor>("TextColor").Field("txtColor", &TextColor::txtColor);
  // flashBool stays unregistered, so blinking begins from its default. Calling flashGO directly
  // blinks once, whether or not `flash` is set.
  RegisterComponent<SublminalFlash>("SublminalFlash")
      .Field("txtColor", &SublminalFlash::txtColor)
      .Field("flash", &SublminalFlash::flash)
      .Method("flashGO", &SublminalFlash::flashGO);
  RegisterComponent<Billboard>("Billboard");
  // rotDuration defaults to 0, so the length of a turn has to come from this field or from code
  // before Start.
  RegisterComponent<Rotate360>("Rotate360").Field("rotDuration", &Rotate360::rotDuration);
  // Awake assigns `text` from the component's own object, replacing any value the field held
  // before it.
  RegisterComponent<UI_CoinTextAnim>("UI_CoinTextAnim")
      .Field("text", &UI_CoinTextAnim::text)
      .Method("doMoveUp", &UI_CoinTextAnim::doMoveUp)
      .Method("doDespawn", &UI_CoinTextAnim::doDespawn);
  // Registered apart from the coin version because the two are unrelated classes; kRise is a
  // compile-time constant and so is not a field.
  RegisterComponent<UI_PerfectTextAnim>("UI_PerfectTextAnim")
      .Field("text", &UI_PerfectTextAnim::text)
      .Method("doMoveUp", &UI_PerfectTextAnim::doMoveUp)
      .Method("doDespawn", &UI_PerfectTextAnim::doDespawn);
}

void RegisterCameras() {
  // OriginPosition is not registered because Start records it from the transform.
  // ReferenceResolution defaults to (0, 0), so no fit takes place until this field is given two
  // non-zero sides.
  RegisterComponent<CameraAspectRatioScaler>("CameraAspectRatioScaler")
      .Field("ReferenceResolution", &CameraAspectRatioScaler::ReferenceResolution)
      .Field("ZoomFactor", &CameraAspectRatioScaler::ZoomFactor)
      .Field("testing", &CameraAspectRatioScaler::testing)
      .Field("storePos", &CameraAspectRatioScaler::storePos);
  // The virtual camera is found at start and so is not a field. resizeCam can also be called when
  // `isTesting` is off, for a single fit.
  RegisterComponent<CameraAutoSize>("CameraAutoSize")
      .Field("isTesting", &CameraAutoSize::isTesting)
      .Field("horizontalFoV", &CameraAutoSize::horizontalFoV)
      .Method("resizeCam", &CameraAutoSize::resizeCam);
  // The impulse source is found at start; strength is not a field because each shakeCam call
  // brings its own.
  RegisterComponent<CamShake>("CamShake")
      .Field("duration", &CamShake::duration)
      .Method("shakeCam", &CamShake::shakeCam);
  // `dead` is registered although Start also attaches it to the level-lost event; its stampActive
  // check makes a second call do nothing.
  RegisterComponent<FailStamp>("FailStamp")
      .Field("failStamp", &FailStamp::failStamp)
      .Field("BlackBG", &FailStamp::BlackBG)
      .Field("restartEvent", &FailStamp::restartEvent)
      .Field("cam", &FailStamp::cam)
      .Field("delayFailStamp", &FailStamp::delayFailStamp)
      .Field("failAudio", &FailStamp::failAudio)
      .Method("dead", &FailStamp::dead);
}

}  // namespace

void RegisterPresentationTypes() {
  RegisterOffers();
  RegisterCounters();
  RegisterAnimations();
  RegisterCameras();
}

}  // namespace valdrek
