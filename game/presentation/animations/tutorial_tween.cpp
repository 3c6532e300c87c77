/*
 * Loops a scale punch from enable to disable, where the kill keeps an endless pulse from outliving
 * it.
 */
#include "game/presentation/animations/tutorial_tween.h"

#include "engine/tween/tweens.h"

namespace valdrek {

void TutorialTween::OnEnable() {
  DOPunchScale(transform(), {0.1f, 0.1f, 0.1f}, 1, 1, 1).SetLoops(-1, TweenLoopType::Restart);
}

void TutorialTween::OnDisable() {
  Tweens::Kill(transform(), false);
}

}  // namespace valdrek
