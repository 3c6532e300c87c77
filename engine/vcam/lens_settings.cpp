/*
 * Exposes the lens's field of view to reflection under its member name.
 */
#include "engine/vcam/lens_settings.h"

#include "engine/content/registration.h"

namespace valdrek {

void LensSettings::Reflect(TypeBuilder<LensSettings>& t) {
  t.Field("fieldOfView", &LensSettings::fieldOfView);
}

}  // namespace valdrek
