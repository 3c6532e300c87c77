/*
 * Keeps a list of virtual cameras and shakes them only between frames. Apply, at the end of a
 * frame, writes the lens, shifts the transform and records both local positions in applied_;
 * TakeOff, in the next Input phase, undoes the shift from those records. The two must alternate: a
 * second Apply in a row would record a shaken position as the resting one.
 */
#include "engine/vcam/virtual_camera_service.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/vcam/impulse_listener.h"
#include "engine/vcam/impulse_service.h"
#include "engine/vcam/virtual_camera.h"

namespace valdrek {

void VirtualCameraService::Add(VirtualCamera& camera) {
  // A camera listed twice would be shifted twice in one frame.
  for (const Ref<VirtualCamera>& c : cameras_)
    if (c.get() == &camera) return;
  cameras_.emplace_back(&camera);
}

void VirtualCameraService::Tick(FramePhase phase) {
  if (phase == FramePhase::Input) {
    TakeOff();
  } else {
    Apply();
  }
}

void VirtualCameraService::Apply() {
  // Empty references go first, because the loop below dereferences each one unchecked.
  std::erase_if(cameras_, [](const Ref<VirtualCamera>& c) { return !c; });
  ImpulseService* impulses = engine().Find<ImpulseService>();
  const double now = engine().clock().timeAsDouble();
  // The displacement is the same for every listener this frame; computed once.
  bool have_displacement = false;
  Vector3 displacement{0, 0, 0};
  for (const Ref<VirtualCamera>& ref : cameras_) {
    VirtualCamera& vcam = *ref;
    if (!vcam.isActiveAndEnabled()) continue;
    Camera* camera = vcam.GetComponent<Camera>();
    if (camera == nullptr) continue;
    camera->fieldOfView = vcam.lens.fieldOfView;
    ImpulseListener* listener = vcam.GetComponent<ImpulseListener>();
    if (listener == nullptr || !listener->enabled() || impulses == nullptr) continue;
    if (!have_displacement) {
      displacement = impulses->DisplacementAt(now);
      have_displacement = true;
    }
    const Vector3 offset = displacement * listener->gain;
    // Without a shift there is no record, so TakeOff leaves this camera alone.
    if (offset == Vector3{0, 0, 0}) continue;
    Transform& t = vcam.transform();
    const Vector3 before = t.localPosition();
    // The shift is made in world space, so a rotated parent doesn't turn the shake.
    t.set_position(t.position() + offset);
    applied_.push_back({Ref<Transform>(&t), before, t.localPosition()});
  }
}

void VirtualCameraService::TakeOff() {
  for (const Applied& a : applied_) {
    Transform* t = a.transform.get();
    if (t == nullptr) continue;
    // Back exactly where it was, with no rounding left behind; a camera that was placed
    // anew between frames keeps the place it was given.
    if (t->localPosition() == a.after) t->set_localPosition(a.before);
  }
  // Each record is undone once; a leftover one could move the camera again later.
  applied_.clear();
}

}  // namespace valdrek
