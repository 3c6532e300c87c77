/*
 * Starts the endless rotations of the rings, their parent, the core model and the planet. Each
 * component passes its own target, duration and rotate mode to the shared Spin helper once; the
 * tween then runs without any per-frame code here.
 */
#include "game/planet/planet_ring.h"

#include "engine/content/registration.h"
#include "engine/tween/tweens.h"

namespace valdrek {

namespace {
// One endless relative spin; whole turns make the loop seamless.
void Spin(Transform& t, Vector3 rotation, float duration, TweenRotateMode mode, bool relative) {
  // Linear easing keeps the speed constant across the restart. Each loop begins again from the
  // starting angle, so a target of 90 degrees would snap back where 360 does not.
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
  // The model is a separate object, and without one nothing turns.
  if (coreModelT) Spin(*coreModelT, rotationTarget, duration, TweenRotateMode::FastBeyond360, true);
}

void PlanetRotation::rotatePlanet(float rotateDuration) {
  // A zero-length spin of whole turns shows nothing; it is not started.
  if (rotateDuration <= 0) return;
  // With the default target of (0, 360, 0) and a duration of 20 seconds, the planet turns 18
  // degrees a second.
  Spin(transform(), rotationTarget, rotateDuration, TweenRotateMode::LocalAxisAdd, false);
}

void PlanetRing::Reflect(TypeBuilder<PlanetRing>& t) {
  t.Field("duration", &PlanetRing::duration)
      .Field("rotationTarget", &PlanetRing::rotationTarget)
      .Field("rotateMode", &PlanetRing::rotateMode)
      .Field("orbitRotationTarget", &PlanetRing::orbitRotationTarget)
      .Field("orbitPositionTarget", &PlanetRing::orbitPositionTarget);
}

void RingParentRotate::Reflect(TypeBuilder<RingParentRotate>& t) {
  t.Field("duration", &RingParentRotate::duration)
      .Field("rotationTarget", &RingParentRotate::rotationTarget);
}

void Core::Reflect(TypeBuilder<Core>& t) {
  t.Field("coreModelT", &Core::coreModelT)
      .Field("duration", &Core::duration)
      .Field("rotationTarget", &Core::rotationTarget);
}

void PlanetRotation::Reflect(TypeBuilder<PlanetRotation>& t) {
  // Only the duration is registered; rotationTarget keeps its default of one turn unless code
  // changes it.
  t.Field("_rotateDuration", &PlanetRotation::_rotateDuration);
}

}  // namespace valdrek
