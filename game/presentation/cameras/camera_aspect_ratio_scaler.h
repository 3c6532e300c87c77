#pragma once
// CameraAspectRatioScaler: moves its object (a camera) along its own axes in proportion to
// how far the screen's aspect ratio departs from the one the scene was composed for:
// k = 1 - (reference width / height) / (screen width / height), 0 on the reference aspect,
// negative on a taller screen, positive on a wider one. Fits at its start step, and late in
// every frame while `testing` is set.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace valdrek {

class Transform;
template <class T>
class TypeBuilder;

class CameraAspectRatioScaler : public Component {
 public:
  // (0, 0), or any zero side, switches the fit off.
  Vector2 ReferenceResolution{0, 0};
  // Distance per unit of k along right (x), up (y) and forward (z).
  Vector3 ZoomFactor{1, 1, 1};
  Vector3 OriginPosition{0, 0, 0};
  bool testing = false;
  // Receives the fitted position once, at the start step.
  Ref<Transform> storePos;

  void Start() override;
  void LateUpdate() override;

  // k for a screen of this size against ReferenceResolution.
  float AspectDifference(float screen_width, float screen_height) const;

  static void Reflect(TypeBuilder<CameraAspectRatioScaler>& t);

 private:
  // False when there is nothing to fit (reference or screen with a zero side).
  bool Fit();
};

}  // namespace valdrek
