/*
 * Maps the mouse position to a world point each frame and moves the target there, using the main
 * camera found once at the start step.
 */
#include "game/testbench/object_to_mouse_pos.h"

#include "engine/content/registration.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace valdrek {

void ObjectToMousePos::Start() {
  cam = Camera::main();
}

void ObjectToMousePos::Update() {
  if (!cam) return (void)fault_.Report(*this, "ObjectToMousePos", "no main camera; nothing moves");
  if (!cursorT) return (void)fault_.Report(*this, "ObjectToMousePos", "no cursorT; nothing moves");
  Vector3 screen = Input::mousePosition();
  // ScreenToWorldPoint takes z as the depth from the camera, so it is set before the conversion.
  screen.z = offsetZ;
  cursorT->set_position(cam->ScreenToWorldPoint(screen));
}

void ObjectToMousePos::Reflect(TypeBuilder<ObjectToMousePos>& t) {
  t.Field("cursorT", &ObjectToMousePos::cursorT).Field("offsetZ", &ObjectToMousePos::offsetZ);
}

}  // namespace valdrek
