/*
 * Hands the camera to the engine's VirtualCameraService whenever it is enabled, and exposes its
 * lens to reflection.
 */
#include "engine/vcam/virtual_camera.h"

#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/vcam/virtual_camera_service.h"

namespace valdrek {

void VirtualCamera::OnEnable() {
  engine().Get<VirtualCameraService>().Add(*this);
}

void VirtualCamera::Reflect(TypeBuilder<VirtualCamera>& t) {
  t.Field("lens", &VirtualCamera::lens);
}

}  // namespace valdrek
