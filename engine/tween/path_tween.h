#pragma once
// PathTween: moves a transform's world position from where it stands when the tween
// starts through a list of points (offsets from that start in relative mode), at
// constant speed along the curve. With a look-ahead set the transform also turns to face
// the point that far ahead on the path (oriented by the path mode); at the very end it
// keeps facing along the path's last stretch.
#include <vector>

#include "engine/core/transform.h"
#include "engine/tween/path.h"
#include "engine/tween/tween.h"

namespace valdrek {

class PathTween : public Tween {
 public:
  PathTween(Transform& transform, std::vector<Vector3> waypoints, float duration,
            TweenPathType type, TweenPathMode mode, int resolution);

  // Fraction of the path (clamped to [0.0001, 0.9999]) to look ahead; 0 turns it off.
  void set_lookAhead(float look_ahead);
  float lookAhead() const { return look_ahead_; }
  // The path as built when the tween started (empty before).
  const TweenPath& path() const { return path_; }

 protected:
  void Begin() override;
  void Apply(float eased, int increments) override;

 private:
  void Orient(float percentage);

  Transform* transform_;
  std::vector<Vector3> waypoints_;
  TweenPathType type_;
  TweenPathMode mode_;
  int resolution_;
  float look_ahead_ = 0;
  TweenPath path_;
};

}  // namespace valdrek
