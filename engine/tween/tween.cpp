#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace valdrek {

namespace {
// Sums of frame times (18 x 1/60) must reach their duration (0.3) in the right frame.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

void Tween::Watch::Reset(Object* object) {
  set = object != nullptr;
  ref = Ref<Object>(object);
  owner = nullptr;
  if (auto* c = dynamic_cast<Component*>(object)) owner = &c->gameObject();
  if (auto* g = dynamic_cast<GameObject*>(object)) owner = g;
}

bool Tween::Watch::Alive() const {
  if (!set) return true;
  // The owner lives as long as the watched object does.
  return ref.get() != nullptr && !owner->destroyed();
}

Tween::Tween(float duration, Object* animated) : duration_(duration > 0 ? duration : 0) {
  animated_.Reset(animated);
  target_ = Ref<Object>(animated);
}

void Tween::set_target(Object* target) {
  explicit_target_.Reset(target);
  target_ = Ref<Object>(target != nullptr ? target : animated_.ref.get());
}

bool Tween::TargetsAlive() const {
  return animated_.Alive() && explicit_target_.Alive();
}

void Tween::ApplyLoop(int64_t loop, double fraction, TweenEase default_ease) {
  const TweenEase ease = ease_ == TweenEase::Unset ? default_ease : ease_;
  current_loop_ = loop;
  const float f = static_cast<float>(fraction);
  switch (loop_type_) {
    case TweenLoopType::Restart:
      Apply(EvaluateEase(ease, f), 0);
      break;
    case TweenLoopType::Yoyo:
      // Odd loops play backwards, the ease mirrored in time with them.
      Apply(EvaluateEase(ease, loop % 2 == 1 ? 1 - f : f), 0);
      break;
    case TweenLoopType::Incremental:
      Apply(EvaluateEase(ease, f), static_cast<int>(loop));
      break;
  }
}

Tween::Step Tween::Goto(double elapsed, TweenEase default_ease) {
  if (elapsed + kTimeTolerance < delay_) return Step::Waiting;
  if (!started_) {
    started_ = true;
    Begin();
  }
  const double position = std::max(0.0, elapsed - delay_);
  if (duration_ <= 0) {
    // A zero-length endless tween plays one loop per tick, so a tick always ends.
    if (loops_ < 0) {
      ApplyLoop(zero_length_loops_++, 1.0, default_ease);
      return Step::Playing;
    }
    ApplyLoop(loops_ - 1, 1.0, default_ease);
    return Step::Finished;
  }
  if (loops_ > 0 && position + kTimeTolerance >= static_cast<double>(duration_) * loops_) {
    ApplyLoop(loops_ - 1, 1.0, default_ease);
    return Step::Finished;
  }
  const double loops_done = position / duration_;
  const double loop = std::floor(loops_done);
  ApplyLoop(static_cast<int64_t>(loop), loops_done - loop, default_ease);
  return Step::Playing;
}

void Tween::JumpToEnd(TweenEase default_ease) {
  if (!started_) {
    started_ = true;
    Begin();
  }
  ApplyLoop(loops_ > 0 ? loops_ - 1 : current_loop_, 1.0, default_ease);
}

}  // namespace valdrek
