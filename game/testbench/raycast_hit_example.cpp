/*
 * Turns finger events into rays from the main camera and sets a marker on the surface a ray meets.
 * OnEnable subscribes the two handlers and stores their ids, which OnDisable needs to take them
 * off again. Both handlers go through PlaceMarker, which does the cast and moves the marker. Each
 * handler has its own flag, and both flags start out false.
 */
#include "game/testbench/raycast_hit_example.h"

#include <cstdio>

#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/input/finger_input.h"
#include "engine/render/camera.h"

namespace valdrek {

namespace {
// The shortest turn that carries `from` onto `to` (both unit length).
Quaternion FromToRotation(Vector3 from, Vector3 to) {
  const float d = glm::dot(from, to);
  if (d >= 1.0f - 1e-6f) return math::Identity();
  // For opposite vectors 1 + d and the cross product both vanish, so the formula below would
  // normalise a zero quaternion. A half turn about an axis perpendicular to `from` is used
  // instead; kForward steps in when `from` lies along kRight.
  if (d <= -1.0f + 1e-6f) {
    Vector3 axis = glm::cross(math::kRight, from);
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(math::kForward, from);
    return math::AngleAxis(180.0f, axis);
  }
  // This is twice cos(half angle) times the wanted quaternion, so normalising is enough. From
  // (0,1,0) to (1,0,0), d is 0 and the cross product (0,0,-1), giving w 0.707 and z -0.707, a
  // quarter turn.
  return glm::normalize(Quaternion(1.0f + d, glm::cross(from, to)));
}
}  // namespace

void RaycastHitExample::OnEnable() {
  FingerInput& input = engine().Get<FingerInput>();
  update_listener_ = input.updated().Add([this](const TouchFinger& f) { OnFingerUpdate(f); }, this);
  tap_listener_ = input.tapped().Add([this](const TouchFinger& f) { OnFingerTap(f); }, this);
}

void RaycastHitExample::OnDisable() {
  FingerInput& input = engine().Get<FingerInput>();
  input.updated().Remove(update_listener_);
  input.tapped().Remove(tap_listener_);
}

void RaycastHitExample::Start() {
  cam = Camera::main();
}

bool RaycastHitExample::PlaceMarker(const TouchFinger& finger, Vector3& point) {
  // Finger events of the first frame come before the start step takes the camera.
  if (!cam) cam = Camera::main();
  if (!cam) return fault_.Report(*this, "RaycastHitExample", "no main camera; no marker");
  if (!hitRef) return fault_.Report(*this, "RaycastHitExample", "no hitRef; no marker");
  RaycastHit hit;
  const Ray ray = cam->ScreenPointToRay(Vector3(finger.screenPosition, 0));
  if (!Physics::Raycast(ray, hit, Physics::kInfinity, targetLayer)) return false;
  // Written only on a hit, so a caller may read `point` only after a true result.
  point = hit.point;
  hitRef->set_position(hit.point);
  hitRef->set_rotation(FromToRotation(math::kUp, hit.normal));
  return true;
}

void RaycastHitExample::OnFingerUpdate(const TouchFinger& finger) {
  if (!doUpdate) return;
  Vector3 point;
  PlaceMarker(finger, point);
}

void RaycastHitExample::OnFingerTap(const TouchFinger& finger) {
  if (!doTap) return;
  Vector3 point;
  if (!PlaceMarker(finger, point)) return;
  char line[128];
  // Longer text is cut to fit the buffer; a coordinate of 1.234 prints as 1.23.
  std::snprintf(line, sizeof line, "Contact point: (%.2f, %.2f, %.2f)", point.x, point.y, point.z);
  Debug::Log(line);
  tapEvent.Invoke();
}

void RaycastHitExample::Reflect(TypeBuilder<RaycastHitExample>& t) {
  t.Field("targetLayer", &RaycastHitExample::targetLayer)
      .Field("hitRef", &RaycastHitExample::hitRef)
      .Field("doTap", &RaycastHitExample::doTap)
      .Field("doUpdate", &RaycastHitExample::doUpdate)
      .Field("tapEvent", &RaycastHitExample::tapEvent);
}

}  // namespace valdrek
