#pragma once
// RotateTween: turns a transform's world or local rotation.
// - To Euler angles (degrees), by a TweenRotateMode: Fast and FastBeyond360 move the
//   Euler angles from the start's to the target's (in relative mode to start + given);
//   WorldAxisAdd and LocalAxisAdd add the given Euler rotation progressively about the
//   world axes or the object's own axes, always relative to the start. (0, 360, 0) is
//   then exactly one turn, ending where it began, so Restart loops spin seamlessly.
// - To a quaternion: the shortest turn (spherical interpolation).
#include <optional>

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace valdrek {

class RotateTween : public Tween {
 public:
  RotateTween(Transform& transform, Vector3 euler, float duration, TweenRotateMode mode,
              bool local);
  RotateTween(Transform& transform, Quaternion to, float duration, bool local);

 protected:
  void Begin() override;
  void Apply(float eased, int increments) override;

 private:
  Quaternion Read() const;
  void Write(Quaternion q);

  Transform* transform_;
  Vector3 euler_{0, 0, 0};
  std::optional<Quaternion> to_quaternion_;
  TweenRotateMode mode_ = TweenRotateMode::Fast;
  bool local_;
  Quaternion start_{1, 0, 0, 0};
  Vector3 start_euler_{0, 0, 0};
  Vector3 change_{0, 0, 0};  // degrees per loop
};

}  // namespace valdrek
