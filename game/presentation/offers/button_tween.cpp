/*
 * Starts one looping tween whose yoyo legs take 15 seconds each, so a trip out and back lasts 30;
 * with no target set the object stays put.
 */
#include "game/presentation/offers/button_tween.h"

#include "engine/content/registration.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace valdrek {

void ButtonTween::Start() {
  Transform* far_end = target.get();
  if (far_end == nullptr) return;
  DOMove(transform(), far_end->position(), kDriftSeconds)
      .SetEase(TweenEase::InOutSine)
      .SetLoops(-1, TweenLoopType::Yoyo);
}

void ButtonTween::Reflect(TypeBuilder<ButtonTween>& t) {
  t.Field("target", &ButtonTween::target);
}

}  // namespace valdrek
