/*
 * Turns a transform either to a quaternion or by Euler angles. Begin records the start and, for
 * Euler angles, the change per loop; Apply then builds each rotation from that start and not from
 * the current one, so rounding does not pile up over frames. Read and Write keep both in the same
 * space, local or world.
 */
#include "engine/tween/rotate_tween.h"

#include <algorithm>
#include <cmath>

namespace valdrek {

namespace {
// Brings an angle into -180 to 180 by dropping whole turns: 270 becomes -90 and -190 becomes 170.
float ShortestDegrees(float d) {
  float w = std::fmod(d, 360.0f);
  if (w > 180.0f) w -= 360.0f;
  if (w < -180.0f) w += 360.0f;
  return w;
}
}  // namespace

RotateTween::RotateTween(Transform& transform, Vector3 euler, float duration, TweenRotateMode mode,
                         bool local)
    : Tween(duration, &transform),
      transform_(&transform),
      euler_(euler),
      mode_(mode),
      local_(local) {}

RotateTween::RotateTween(Transform& transform, Quaternion to, float duration, bool local)
    : Tween(duration, &transform), transform_(&transform), to_quaternion_(to), local_(local) {}

Quaternion RotateTween::Read() const {
  return local_ ? transform_->localRotation() : transform_->rotation();
}

void RotateTween::Write(Quaternion q) {
  if (local_) {
    transform_->set_localRotation(q);
  } else {
    transform_->set_rotation(q);
  }
}

void RotateTween::Begin() {
  start_ = Read();
  start_euler_ = math::EulerAngles(start_);
  if (to_quaternion_) return;
  switch (mode_) {
    case TweenRotateMode::Fast: {
      const Vector3 diff = relative() ? euler_ : euler_ - start_euler_;
      // Each angle takes its short way: from 350 to 10 the difference of -340 becomes 20.
      change_ = {ShortestDegrees(diff.x), ShortestDegrees(diff.y), ShortestDegrees(diff.z)};
      break;
    }
    case TweenRotateMode::FastBeyond360:
      // Whole turns are kept, so going from 0 to 720 turns twice.
      change_ = relative() ? euler_ : euler_ - start_euler_;
      break;
    case TweenRotateMode::WorldAxisAdd:
    case TweenRotateMode::LocalAxisAdd:
      change_ = euler_;
      break;
  }
}

void RotateTween::Apply(float eased, int increments) {
  const float p = static_cast<float>(increments) + eased;
  if (to_quaternion_) {
    Quaternion step = glm::normalize(*to_quaternion_ * glm::inverse(start_));
    // q and -q are the same rotation; a w of at least 0 picks the one of at most 180 degrees.
    if (step.w < 0) step = -step;  // the short way round
    // Rounding can lift w slightly above 1, where acos would give NaN.
    const float half = std::acos(std::min(1.0f, step.w));
    const float s = std::sin(half);
    // With almost no turn the axis is undefined, and dividing by s would blow up.
    if (s < 1e-6f) {
      Write(start_);
      return;
    }
    // A fraction p of the turn, about the turn's own axis: spherical interpolation, and
    // Incremental loops repeat the turn on top of the turns already made.
    const Vector3 axis(step.x / s, step.y / s, step.z / s);
    Write(glm::angleAxis(2 * half * p, axis) * start_);
    return;
  }
  const Quaternion added = math::Euler(change_ * p);
  switch (mode_) {
    case TweenRotateMode::Fast:
    case TweenRotateMode::FastBeyond360:
      Write(math::Euler(start_euler_ + change_ * p));
      break;
    case TweenRotateMode::WorldAxisAdd:
      if (local_) {
        // About the world axes as they stand in the parent's space now.
        const Transform* parent = transform_->parent();
        const Quaternion pr = parent != nullptr ? parent->rotation() : math::Identity();
        // Read from the right: the start goes into world space, is turned about the world axes,
        // and is brought back into the parent's space.
        Write(glm::inverse(pr) * added * pr * start_);
      } else {
        Write(added * start_);
      }
      break;
    case TweenRotateMode::LocalAxisAdd:
      // Multiplying on the right turns about the object's own axes; on the left, as above, about
      // the outer ones.
      Write(start_ * added);
      break;
  }
}

}  // namespace valdrek
