#pragma once
// VibrationTween: the common part of punch and shake tweens. It moves a transform's
// local position, local scale or local rotation (Euler offsets, applied on top of the
// start rotation) through a list of offsets from its start value that begins and ends at
// zero, so the transform is back at its start when the tween ends.
#include <vector>

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace valdrek {

class VibrationTween : public Tween {
 public:
  enum class Channel { Position, Scale, Rotation };

  // The offsets in effect (zero, the swings, zero) once the tween has started.
  const std::vector<Vector3>& offsets() const { return offsets_; }

 protected:
  VibrationTween(Transform& transform, Channel channel, float duration, bool smooth);

  // Fills the swings between the leading and trailing zero; called when the tween starts.
  virtual std::vector<Vector3> Swings() = 0;

  void Begin() override;
  void Apply(float eased, int increments) override;

 private:
  Vector3 OffsetAt(float u) const;

  Transform* transform_;
  Channel channel_;
  bool smooth_;  // ease in and out between offsets (else straight)
  Vector3 start_{0, 0, 0};
  Quaternion start_rotation_{1, 0, 0, 0};
  std::vector<Vector3> offsets_;
};

}  // namespace valdrek
