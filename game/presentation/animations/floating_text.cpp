/*
 * Writes the text and starts separate tweens for alpha, scale and height; with a null text the
 * object still pops, rises and calls back.
 */
#include "game/presentation/animations/floating_text.h"

#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"

namespace valdrek {

void PlayFloatingText(Transform& transform, Text* text, const std::string& value, float rise,
                      std::function<void()> on_risen) {
  if (text != nullptr) {
    text->text = value;
    DOFade(*text, 1, 0.1f);
  }
  // A finished run leaves the scale at 1, so a reused object must shrink first or the pop would
  // not show.
  transform.set_localScale({0.1f, 0.1f, 0.1f});
  DOScale(transform, {1, 1, 1}, 0.5f).SetEase(TweenEase::OutSine);
  DOMoveY(transform, transform.position().y + rise, 2.25f)
      .SetEase(TweenEase::InOutSine)
      .OnComplete(std::move(on_risen));
  if (text != nullptr) DOFade(*text, 0, 0.3f).SetDelay(1.19f);
}

}  // namespace valdrek
