/*
 * Starts one looping tween and leaves the spinning to it.
 */
#include "game/presentation/animations/rotate_360.h"

#include "engine/content/registration.h"
#include "engine/tween/tweens.h"

namespace valdrek {

void Rotate360::Start() {
  // A full turn ends where it began, so the restart does not show, and the linear ease keeps the
  // speed even.
  DORotate(transform(), {0, 360, 0}, rotDuration, TweenRotateMode::LocalAxisAdd)
      .SetEase(TweenEase::Linear)
      .SetLoops(-1, TweenLoopType::Restart);
}

void Rotate360::Reflect(TypeBuilder<Rotate360>& t) {
  t.Field("rotDuration", &Rotate360::rotDuration);
}

}  // namespace valdrek
