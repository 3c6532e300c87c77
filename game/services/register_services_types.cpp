/*
 * Ties each service component to the name that scene content uses for it, together with the
 * methods and fields that can be reached by name. Renaming a string here breaks whatever refers to
 * it, even though the code still compiles.
 */
#include "game/services/register_services_types.h"

#include "engine/content/registration.h"
#include "game/services/fb_sdk_qz.h"
#include "game/services/ga_sdk_qz.h"
#include "game/services/hv_analytics.h"
#include "game/services/hv_quill.h"
#include "game/services/notifications_qz.h"

namespace valdrek {

void RegisterServicesTypes() {
  RegisterComponent<NotificationsQZ>("NotificationsQZ")
      .Method("SendNotification", &NotificationsQZ::SendNotification);
  // RegisterAppForNetworkAttribution has to be listed although its body is empty, because
  // FbInitCallback invokes it by name.
  RegisterComponent<FB_sdk_QZ>("FB_sdk_QZ")
      .Method("FbInitCallback", &FB_sdk_QZ::FbInitCallback)
      .Method("InitCallback", &FB_sdk_QZ::InitCallback)
      .Method("do_initCallback", &FB_sdk_QZ::do_initCallback)
      .Method("OnHideZentor", &FB_sdk_QZ::OnHideZentor)
      .Method("RegisterAppForNetworkAttribution", &FB_sdk_QZ::RegisterAppForNetworkAttribution);
  // The tracking answers are not listed, since they arrive through the listener interface and not
  // by name.
  RegisterComponent<GA_sdk_QZ>("GA_sdk_QZ")
      .Method("GA_startedLevel", &GA_sdk_QZ::GA_startedLevel)
      .Method("GA_failedLevel", &GA_sdk_QZ::GA_failedLevel)
      .Method("GA_CompletedLevel", &GA_sdk_QZ::GA_CompletedLevel);
  RegisterComponent<HV_Analytics>("HV_Analytics")
      .Method("GA_startedLevel", &HV_Analytics::GA_startedLevel)
      .Method("GA_failedLevel", &HV_Analytics::GA_failedLevel)
      .Method("GA_CompletedLevel", &HV_Analytics::GA_CompletedLevel);
  // The event is exposed as a field so that a scene can attach its handlers.
  RegisterComponent<HV_Quill>("HV_Quill")
      .Field("sdkLoadedEvent", &HV_Quill::sdkLoadedEvent)
      .Method("OnHalvaneQuillReady", &HV_Quill::OnHalvaneQuillReady);
}

}  // namespace valdrek
