/*
 * Builds a TweenPath from the transform's current position and the waypoints in Begin, then places
 * the transform on it in Apply, which calls Orient when a look-ahead is set. Begin has to come
 * first, as Apply reads the first and last points of the path.
 */
#include "engine/tween/path_tween.h"

#include <algorithm>
#include <cmath>

namespace valdrek {

PathTween::PathTween(Transform& transform, std::vector<Vector3> waypoints, float duration,
                     TweenPathType type, TweenPathMode mode, int resolution)
    : Tween(duration, &transform),
      transform_(&transform),
      waypoints_(std::move(waypoints)),
      type_(type),
      mode_(mode),
      resolution_(resolution) {}

void PathTween::set_lookAhead(float look_ahead) {
  // Zero, negative and NaN values turn looking ahead off; 5 becomes 0.9999.
  look_ahead_ = look_ahead > 0 ? std::clamp(look_ahead, 0.0001f, 0.9999f) : 0.0f;
}

void PathTween::Begin() {
  const Vector3 start = transform_->position();
  std::vector<Vector3> points;
  points.reserve(waypoints_.size() + 1);
  points.push_back(start);
  for (const Vector3& w : waypoints_) points.push_back(relative() ? start + w : w);
  path_ = TweenPath(std::move(points), type_, resolution_);
}

void PathTween::Apply(float eased, int increments) {
  const auto& pts = path_.points();
  const float u = std::clamp(eased, 0.0f, 1.0f);
  // Each finished increment shifts the path by its start-to-end offset, so the next lap begins
  // where the last ended: on a straight path from x = 0 to 10, increments 2 and u 0.5 give 25.
  const Vector3 lap = pts.back() - pts.front();
  transform_->set_position(path_.PointAt(u) + lap * static_cast<float>(increments));
  if (look_ahead_ > 0) Orient(u);
}

void PathTween::Orient(float u) {
  // The lap offset is left out of both points because it would cancel in the difference.
  Vector3 dir = path_.PointAt(std::min(1.0f, u + look_ahead_)) - path_.PointAt(u);
  // At u = 1 both points are the same, so the direction comes from the last stretch.
  if (math::Magnitude(dir) < 1e-5f) dir = path_.PointAt(1) - path_.PointAt(1 - look_ahead_);
  switch (mode_) {
    case TweenPathMode::Ignore:
    case TweenPathMode::Full3D:
      break;
    case TweenPathMode::TopDown2D:
      dir.y = 0;
      break;
    case TweenPathMode::Sidescroller2D: {
      if (std::abs(dir.x) < 1e-5f && std::abs(dir.y) < 1e-5f) return;
      // The angle is measured from +x in the xy plane: a direction of (0, 1) gives 90 degrees.
      const float degrees = glm::degrees(std::atan2(dir.y, dir.x));
      transform_->set_rotation(math::AngleAxis(degrees, math::kForward));
      return;
    }
  }
  if (math::Magnitude(dir) < 1e-5f) return;  // nowhere to look: keep the rotation
  transform_->set_rotation(math::LookRotation(dir, math::kUp));
}

}  // namespace valdrek
