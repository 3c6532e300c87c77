/*
 * Enlists the camera with the VirtualCameraService when enabled; Add ignores repeats.
 */
#include "engine/vcam/virtual_camera.h"

#include "engine/core/engine.h"
#include "engine/vcam/virtual_camera_service.h"

namespace valdrek {

void VirtualCamera::OnEnable() {
  engine().Get<VirtualCameraService>().Add(*this);
}

}  // namespace valdrek
