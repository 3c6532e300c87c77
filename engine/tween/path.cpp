/*
 * Measures a curve once, in the constructor, into a table of running distances, then answers
 * PointAt by looking up the wanted distance and turning it back into a segment and curve
 * parameter. Equal steps in percentage thus cover nearly equal lengths, though the curve's own
 * parameter runs unevenly.
 */
#include "engine/tween/path.h"

#include <algorithm>

namespace valdrek {

TweenPath::TweenPath(std::vector<Vector3> points, TweenPathType type, int resolution)
    : points_(std::move(points)), type_(type) {
  // Without a segment samples_ stays empty and length_ 0, so PointAt must return before its
  // search.
  if (points_.size() < 2) return;
  // One step measures a straight segment exactly; a curved one is measured by chords, so more
  // steps come closer to its true length.
  const int steps = type_ == TweenPathType::Linear ? 1 : std::max(1, resolution);
  samples_.push_back({0, 0, 0});
  Vector3 previous = points_.front();
  for (size_t seg = 0; seg + 1 < points_.size(); ++seg) {
    for (int j = 1; j <= steps; ++j) {
      const float s = static_cast<float>(j) / static_cast<float>(steps);
      const Vector3 p = Evaluate(seg, s);
      length_ += math::Distance(previous, p);
      samples_.push_back({seg, s, length_});
      previous = p;
    }
  }
}

// Needs seg + 1 to be a valid index. The curved form passes through its points: s = 0 gives p1 and
// s = 1 gives p2.
Vector3 TweenPath::Evaluate(size_t seg, float s) const {
  const Vector3& p1 = points_[seg];
  const Vector3& p2 = points_[seg + 1];
  if (type_ == TweenPathType::Linear) return p1 + (p2 - p1) * s;
  // Mirrored end controls make the curve leave the first and enter the last point
  // heading along their segments.
  const Vector3 p0 = seg > 0 ? points_[seg - 1] : p1 + (p1 - p2);
  const Vector3 p3 = seg + 2 < points_.size() ? points_[seg + 2] : p2 + (p2 - p1);
  const float s2 = s * s, s3 = s2 * s;
  return 0.5f * (2.0f * p1 + (p2 - p0) * s + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * s3);
}

Vector3 TweenPath::PointAt(float percentage) const {
  if (points_.empty()) return math::kZero;
  // A zero length means that the measured points coincide; the negated test also catches NaN.
  if (points_.size() == 1 || length_ <= 0 || !(percentage > 0)) return points_.front();
  if (percentage >= 1) return points_.back();
  const float target = percentage * length_;
  // Starting at the second sample keeps it - 1 valid below.
  auto it = std::lower_bound(samples_.begin() + 1, samples_.end(), target,
                             [](const Sample& a, float d) { return a.distance < d; });
  if (it == samples_.end()) return points_.back();
  const Sample& hi = *it;
  const Sample& lo = *(it - 1);
  const float span = hi.distance - lo.distance;
  // Linear between two samples: with distances 2 and 4, a target of 3 gives 0.5.
  const float f = span > 0 ? (target - lo.distance) / span : 1.0f;
  // A sample at the end of the previous segment is the start of this one.
  const float s0 = lo.segment == hi.segment ? lo.s : 0.0f;
  return Evaluate(hi.segment, s0 + (hi.s - s0) * f);
}

}  // namespace valdrek
