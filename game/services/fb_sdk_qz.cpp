/*
 * Drives the SDK through two kinds of request. Awake makes the first, completed by FbInitCallback;
 * if the SDK is not ready straight after it, RequestInit makes another, completed by InitCallback.
 * Later returns to the game go through do_initCallback, which activates a ready SDK and otherwise
 * requests again.
 */
#include "game/services/fb_sdk_qz.h"

#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/services/social_network.h"

namespace valdrek {

void FB_sdk_QZ::Awake() {
  SocialNetworkSdk& sdk = SocialNetwork::Get();
  // The callbacks may come after this object is gone.
  Ref<FB_sdk_QZ> self(this);
  if (!sdk.IsInitialized()) {
    sdk.Init(
        [self] {
          if (self) self->FbInitCallback();
        },
        [](bool) {});
  }
  // Asked again because Init may have completed within the call above.
  if (sdk.IsInitialized()) {
    sdk.ActivateApp();
  } else {
    RequestInit();
  }
  DontDestroyOnLoad(gameObject());
}

// Requests made here pass on the SDK's hide and show reports to OnHideZentor; the first request in
// Awake ignores them.
void FB_sdk_QZ::RequestInit() {
  Ref<FB_sdk_QZ> self(this);
  SocialNetwork::Get().Init(
      [self] {
        if (self) self->InitCallback();
      },
      [self](bool isGameShown) {
        if (self) self->OnHideZentor(isGameShown);
      });
}

void FB_sdk_QZ::ActivateOrReport() {
  SocialNetworkSdk& sdk = SocialNetwork::Get();
  if (sdk.IsInitialized()) {
    sdk.ActivateApp();
  } else {
    Debug::Log(kInitFailedLine);
  }
}

void FB_sdk_QZ::FbInitCallback() {
  ActivateOrReport();
  // The call goes by name, so this string must agree with the entry in Reflect.
  Invoke("RegisterAppForNetworkAttribution", 1);
}

void FB_sdk_QZ::InitCallback() {
  ActivateOrReport();
}

void FB_sdk_QZ::do_initCallback() {
  SocialNetworkSdk& sdk = SocialNetwork::Get();
  if (sdk.IsInitialized()) {
    sdk.ActivateApp();
  } else {
    RequestInit();
  }
}

void FB_sdk_QZ::OnHideZentor(bool isGameShown) {
  // Showing the game sets the scale to 1, whatever it was before the SDK covered it.
  Time::set_timeScale(isGameShown ? 1.0f : 0.0f);
}

void FB_sdk_QZ::OnApplicationFocus(bool focus) {
  if (focus) do_initCallback();
}

// The flag is true on leaving, the reverse of focus, hence the negation.
void FB_sdk_QZ::OnApplicationPause(bool pauseStatus) {
  if (!pauseStatus) do_initCallback();
}

void FB_sdk_QZ::Reflect(TypeBuilder<FB_sdk_QZ>& t) {
  t.Method("FbInitCallback", &FB_sdk_QZ::FbInitCallback)
      .Method("InitCallback", &FB_sdk_QZ::InitCallback)
      .Method("do_initCallback", &FB_sdk_QZ::do_initCallback)
      .Method("OnHideZentor", &FB_sdk_QZ::OnHideZentor)
      .Method("RegisterAppForNetworkAttribution", &FB_sdk_QZ::RegisterAppForNetworkAttribution);
}

}  // namespace valdrek
