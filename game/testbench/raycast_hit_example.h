#pragma once
// RaycastHitExample: a pointer aid that puts a marker where a finger points or taps,
// standing on the surface hit. A tap that hits logs the point and raises tapEvent.
#include "engine/core/bound_event.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/input/touch_finger.h"
#include "engine/physics/physics.h"
#include "game/testbench/bench_fault.h"

namespace valdrek {

class Camera;
template <class T>
class TypeBuilder;

class RaycastHitExample : public Component {
 public:
  int targetLayer = Physics::kAllLayers;
  Ref<Transform> hitRef;
  bool doTap = false;
  bool doUpdate = false;
  BoundEvent tapEvent;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void OnFingerUpdate(const TouchFinger& finger);
  void OnFingerTap(const TouchFinger& finger);

  static void Reflect(TypeBuilder<RaycastHitExample>& t);

 private:
  // Places the marker on what the finger points at; false without a hit.
  bool PlaceMarker(const TouchFinger& finger, Vector3& point);

  Ref<Camera> cam;
  int update_listener_ = 0;
  int tap_listener_ = 0;
  BenchFault fault_;
};

}  // namespace valdrek
