/*
 * Binds an impact's centre, reach and time to field names for the content system.
 */
#include "game/planet/surface/impact.h"

#include "engine/content/registration.h"

namespace valdrek {

void Impact::Reflect(TypeBuilder<Impact>& t) {
  t.Field("impactPosition", &Impact::impactPosition)
      .Field("impactPower", &Impact::impactPower)
      .Field("timeOfImpact", &Impact::timeOfImpact);
}

}  // namespace valdrek
