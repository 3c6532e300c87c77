#pragma once
// ShakeTween: shakes a transform's local position or rotation (Euler degrees) around its
// start and returns it there. vibrato: shakes per second (at least two); strength: the
// largest offset per axis; randomness (0 to 180 degrees): how far each shake's direction
// may stray from the reverse of the one before; fadeOut: the shakes shrink to nothing.
// The directions come from the engine's random generator when the tween starts, so a
// seeded run shakes the same way every time.
#include "engine/core/random_source.h"
#include "engine/tween/vibration_tween.h"

namespace valdrek {

class ShakeTween : public VibrationTween {
 public:
  ShakeTween(Transform& transform, Channel channel, float duration, Vector3 strength, int vibrato,
             float randomness, bool fade_out, RandomSource& random);

 protected:
  std::vector<Vector3> Swings() override;

 private:
  Vector3 strength_;
  int vibrato_;
  float randomness_;
  bool fade_out_;
  RandomSource& random_;
};

}  // namespace valdrek
