#pragma once
// TweenPath: a curve through points, sampled by distance along it, so that a tween that
// follows it moves at constant speed.
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween_modes.h"

namespace valdrek {

class TweenPath {
 public:
  TweenPath() = default;
  // `resolution` is the number of samples per segment that measure a curved path (at
  // least 1; straight segments need none).
  TweenPath(std::vector<Vector3> points, TweenPathType type, int resolution = 10);

  // The point at `percentage` (0 to 1, clamped) of the path's length: the first point at
  // 0 and the last at 1. An empty path gives the origin.
  Vector3 PointAt(float percentage) const;
  float length() const { return length_; }
  const std::vector<Vector3>& points() const { return points_; }

 private:
  struct Sample {
    size_t segment;
    float s;         // curve parameter within the segment
    float distance;  // along the path from its start
  };
  Vector3 Evaluate(size_t segment, float s) const;

  std::vector<Vector3> points_;
  TweenPathType type_ = TweenPathType::Linear;
  std::vector<Sample> samples_;
  float length_ = 0;
};

}  // namespace valdrek
