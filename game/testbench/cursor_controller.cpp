/*
 * Sends each image change, from the start step and from the two bound methods, through one helper,
 * so the recorded size and the system cursor are updated together. The frame step only serves
 * debugging: it casts the mouse's ray into the 2D physics and draws the result.
 */
#include "game/testbench/cursor_controller.h"

#include "engine/content/registration.h"
#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/render/debug_lines.h"
#include "engine/render/texture_2d.h"

namespace valdrek {

void CursorController::SetCursorImage(Texture2D* image) {
  // A null image is allowed here: its size is recorded as (0, 0) instead of being read.
  cursorDimenstions = image != nullptr ? Vector2(image->width, image->height) : Vector2(0, 0);
  Cursor::SetCursor(image, hotSpotCustom, cursorMode);
}

void CursorController::Start() {
  SetCursorImage(cursor.get());
  Cursor::set_lockState(CursorLockMode::Confined);
}

void CursorController::Update() {
  if (!debug) return;
  const Camera* cam = Camera::main();
  if (cam == nullptr) return;
  const Ray ray = cam->ScreenPointToRay(Input::mousePosition());
  // The 2D cast takes only x and y of the ray, while the drawn line starts at the full 3D origin
  // and ends at z 0.
  const Vector2 origin(ray.origin.x, ray.origin.y);
  const RaycastHit2D hit = Physics2D::Raycast(origin, Vector2(ray.direction.x, ray.direction.y));
  // Without a hit there is no point to draw to.
  if (hit) DebugLines::DrawLine(ray.origin, Vector3(hit.point, 0));
}

void CursorController::Reflect(TypeBuilder<CursorController>& t) {
  t.Field("cursor", &CursorController::cursor)
      .Field("cursorClicked", &CursorController::cursorClicked)
      .Field("hotSpotCustom", &CursorController::hotSpotCustom)
      .Field("cursorMode", &CursorController::cursorMode)
      .Field("debug", &CursorController::debug)
      .Method("clickedCursor", &CursorController::clickedCursor)
      .Method("DefaultCursor", &CursorController::DefaultCursor);
}

}  // namespace valdrek
