#pragma once
// PunchTween: kicks a transform's local position, scale or rotation toward `punch` and
// lets it swing back to its start, the swings shrinking to nothing.
// vibrato: swings per second (at least one swing in all); elasticity (0 to 1): how far
// each swing back passes the start, as a share of the forward swing before it.
#include "engine/tween/vibration_tween.h"

namespace valdrek {

class PunchTween : public VibrationTween {
 public:
  PunchTween(Transform& transform, Channel channel, Vector3 punch, float duration, int vibrato,
             float elasticity);

 protected:
  std::vector<Vector3> Swings() override;

 private:
  Vector3 punch_;
  int vibrato_;
  float elasticity_;
};

}  // namespace valdrek
