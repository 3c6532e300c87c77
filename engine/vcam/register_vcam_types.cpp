/*
 * Registers the virtual-camera types once per process, through a static whose initialiser runs on
 * the first call only.
 */
#include "engine/vcam/register_vcam_types.h"

#include "engine/content/registration.h"
#include "engine/vcam/impulse_definition.h"
#include "engine/vcam/impulse_listener.h"
#include "engine/vcam/impulse_source.h"
#include "engine/vcam/lens_settings.h"
#include "engine/vcam/virtual_camera.h"

namespace valdrek {

void RegisterVcamTypes() {
  static const bool done = [] {
    // Each record is registered ahead of the type that holds it: the lens before the camera, the
    // envelope before the definition, the definition before the source.
    RegisterRecord<LensSettings>("LensSettings");
    RegisterComponent<VirtualCamera>("VirtualCamera");
    RegisterRecord<ImpulseEnvelope>("ImpulseEnvelope");
    RegisterRecord<ImpulseDefinition>("ImpulseDefinition");
    RegisterComponent<ImpulseSource>("ImpulseSource");
    RegisterComponent<ImpulseListener>("ImpulseListener");
    return true;
  }();
  (void)done;
}

}  // namespace valdrek
