#pragma once
// Ease curves of the tweens: each maps the time fraction t in [0, 1] to a progress value
// (0 at t = 0, 1 at t = 1; Back and Elastic overshoot in between).
namespace valdrek {

enum class TweenEase {
  Unset,  // no ease chosen: the tween manager's default ease applies
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The ease of a tween that sets none.
inline constexpr TweenEase kDefaultTweenEase = TweenEase::OutQuad;

// Progress of `ease` at time fraction t (clamped to [0, 1]); exactly 0 at t <= 0 and 1 at
// t >= 1. Unset evaluates as kDefaultTweenEase.
float EvaluateEase(TweenEase ease, float t);

}  // namespace valdrek
