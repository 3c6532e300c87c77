/*
 * Moves a transform in a straight line between the ends fixed in Begin, in world or local space as
 * Read and the setters in Apply agree.
 */
#include "engine/tween/move_tween.h"

namespace valdrek {

MoveTween::MoveTween(Transform& transform, Vector3 to, float duration, bool local, Axes axes)
    : Tween(duration, &transform), transform_(&transform), to_(to), local_(local), axes_(axes) {}

Vector3 MoveTween::Read() const {
  return local_ ? transform_->localPosition() : transform_->position();
}

void MoveTween::Begin() {
  start_ = Read();
  end_ = relative() ? start_ + to_ : to_;
}

void MoveTween::Apply(float eased, int increments) {
  const Vector3 value = start_ + (end_ - start_) * (static_cast<float>(increments) + eased);
  Vector3 out = value;
  if (axes_ != Axes::All) {
    // The other two components are read afresh at each step; writing them from start_ would undo
    // what other code did to them meanwhile.
    out = Read();
    const int axis = axes_ == Axes::X ? 0 : (axes_ == Axes::Y ? 1 : 2);
    out[axis] = value[axis];
  }
  if (local_) {
    transform_->set_localPosition(out);
  } else {
    transform_->set_position(out);
  }
}

}  // namespace valdrek
