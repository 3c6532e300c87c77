/*
 * Takes a reference to the main camera's transform once at start, then copies its rotation onto
 * the object each late step.
 */
#include "game/presentation/animations/billboard.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace valdrek {

void Billboard::Start() {
  if (Camera* cam = Camera::main()) camT = &cam->transform();
}

void Billboard::LateUpdate() {
  if (Transform* cam = camT.get()) transform().set_rotation(cam->rotation());
}

}  // namespace valdrek
