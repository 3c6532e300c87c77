/*
 * Computes a number between two given ends and passes it to a callback on each Apply; an empty
 * callback makes the step do nothing.
 */
#include "engine/tween/float_tween.h"

namespace valdrek {

FloatTween::FloatTween(float from, float to, float duration, std::function<void(float)> on_value)
    : Tween(duration, nullptr), from_(from), to_(to), on_value_(std::move(on_value)) {}

void FloatTween::Apply(float eased, int increments) {
  if (!on_value_) return;
  // In relative mode to_ is an offset: from 5 with to 3 ends at 8.
  const float end = relative() ? from_ + to_ : to_;
  const float value = from_ + (end - from_) * (static_cast<float>(increments) + eased);
  auto fn = on_value_;  // the callback may replace itself
  fn(value);
}

}  // namespace valdrek
