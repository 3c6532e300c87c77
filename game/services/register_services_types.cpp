/*
 * Gives the five service components the names that scene content uses; a new service component
 * needs its own line here, and a changed string breaks content already using it.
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
  RegisterComponent<NotificationsQZ>("NotificationsQZ");
  RegisterComponent<FB_sdk_QZ>("FB_sdk_QZ");
  RegisterComponent<GA_sdk_QZ>("GA_sdk_QZ");
  RegisterComponent<HV_Analytics>("HV_Analytics");
  RegisterComponent<HV_Quill>("HV_Quill");
}

}  // namespace valdrek
