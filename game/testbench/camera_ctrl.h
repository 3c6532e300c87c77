#pragma once
// CameraCtrl: a desktop viewer camera around the origin. The wheel zooms, "Fire1" with
// the mouse orbits, "Fire2" turns the light, "Fire3" pans.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class CameraCtrl : public Component {
 public:
  Ref<Transform> light;

  void Start() override;
  void Update() override;

  float distance() const { return dist; }
  Quaternion orbitRotation() const { return cameraRotation; }
  Vector2 panOffset() const { return offCenter; }
  // Degrees of orbit per unit of mouse axis at a distance.
  static float OrbitSpeed(float distance);

  static void Reflect(TypeBuilder<CameraCtrl>& t);

 private:
  void Pan(Vector2 axes);

  float MIN_DIST = 200;
  float MAX_DIST = 5000;
  float dist = 400;
  Quaternion cameraRotation{1, 0, 0, 0};
  Vector2 targetOffCenter{0, 0};
  Vector2 offCenter{0, 0};
};

}  // namespace valdrek
