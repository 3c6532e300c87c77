#pragma once
// TweenHandle: game code's grip on a running tween. It holds the tween weakly: once the
// tween has ended (completed, killed, or its target destroyed) every call is a no-op and
// IsActive() is false, so a kept handle never dangles. The setters chain:
//
//   DOMove(t, to, 0.3f).SetEase(TweenEase::InOutSine).SetDelay(0.1f).OnComplete(done);
#include <functional>
#include <memory>

#include "engine/tween/tween.h"

namespace valdrek {

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

  // Seconds of game time before the tween starts; its start values are taken then.
  TweenHandle SetDelay(float seconds) const;
  // count -1 plays without end.
  TweenHandle SetLoops(int count, TweenLoopType type = TweenLoopType::Restart) const;
  // The given end value is added to the start value taken when the tween starts.
  TweenHandle SetRelative(bool relative = true) const;
  TweenHandle SetEase(TweenEase ease) const;
  // Runs once, in the tween phase of the frame in which the tween ends (or at once when
  // it is killed with completion). Not run when killed without completion.
  TweenHandle OnComplete(std::function<void()> fn) const;
  // Runs after every step that wrote new values.
  TweenHandle OnUpdate(std::function<void()> fn) const;
  // The object Kill(target) finds this tween by (also for virtual and delay tweens);
  // the tween ends quietly once it is destroyed.
  TweenHandle SetTarget(Object* target) const;
  // Path tweens only: the object faces the point `look_ahead` (fraction of the path,
  // e.g. 0.01) ahead of it.
  TweenHandle SetLookAt(float look_ahead) const;

  bool IsActive() const;
  // Ends the tween; with `complete` it first jumps to its end and runs its callbacks.
  void Kill(bool complete = false) const;
  void Complete() const { Kill(true); }
  // The tween itself while it is active, else null.
  Tween* get() const;

 private:
  std::weak_ptr<Tween> tween_;
};

}  // namespace valdrek
