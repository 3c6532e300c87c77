#include "game/planet/planet_ring.h"

#include "engine/tween/tweens.h"

namespace valdrek {

namespace {
// One endless relative spin; whole turns make the loop seamless.
void Spin(Transform& t, Vector3 rotation, float duration, TweenRotateMode mode, bool relative) {
  DOLocalRotate(t, rotation, duration, mode)
      .SetEase(TweenEase::Linear)
      .SetLoops(-1, TweenLoopType::Restart)
      .SetRelative(relative);
}
}  // namespace

void PlanetRing::Start() {
  Spin(transform(), rotationTarget, duration, rotateMode, true);
}

void RingParentRotate::Start() {
  Spin(transform(), rotationTarget, duration, TweenRotateMode::FastBeyond360, true);
}

void Core::Start() {
  if (coreModelT) Spin(*coreModelT, rotationTarget, duration, TweenRotateMode::FastBeyond360, true);
}

void PlanetRotation::rotatePlanet(float rotateDuration) {
  // A zero-length spin of whole turns shows nothing; it is not started.
  if (rotateDuration <= 0) return;
  Spin(transform(), rotationTarget, rotateDuration, TweenRotateMode::LocalAxisAdd, false);
}

}  // namespace valdrek
