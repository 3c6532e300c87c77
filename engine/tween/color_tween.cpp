/*
 * Blends a colour from the value it has at Begin toward a target; alpha is written first, so an
 * alpha-only tween can stop there and leave r, g and b to other code.
 */
#include "engine/tween/color_tween.h"

namespace valdrek {

ColorTween::ColorTween(Component& owner, Color& color, Color to, float duration, bool alpha_only)
    : Tween(duration, &owner), color_(&color), to_(to), alpha_only_(alpha_only) {}

void ColorTween::Begin() {
  start_ = *color_;
  if (relative()) {
    end_ = {start_.r + to_.r, start_.g + to_.g, start_.b + to_.b, start_.a + to_.a};
  } else {
    end_ = to_;
  }
}

void ColorTween::Apply(float eased, int increments) {
  // Finished increments count as whole distances: with increments 2 and eased 0.5, p is 2.5 and a
  // channel going from 0 to 0.1 gets 0.25.
  const float p = static_cast<float>(increments) + eased;
  auto mix = [p](float a, float b) { return a + (b - a) * p; };
  color_->a = mix(start_.a, end_.a);
  if (alpha_only_) return;
  color_->r = mix(start_.r, end_.r);
  color_->g = mix(start_.g, end_.g);
  color_->b = mix(start_.b, end_.b);
}

}  // namespace valdrek
