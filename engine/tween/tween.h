#pragma once
// Tween: the timing of one animation (delay, duration, loops, ease) and its callbacks.
// Each kind of tween (move, rotate, fade, ...) derives from it and says what its values
// are at the start and at a given progress. Tweens live in the TweenManager; game code
// holds them through a TweenHandle.
#include <cstdint>
#include <functional>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_modes.h"

namespace valdrek {

class GameObject;
class TweenHandle;
class TweenManager;

class Tween {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // --- Options. Delay and relative mode count only when set before the tween starts;
  // the others may change at any time.
  void set_delay(float seconds) { delay_ = seconds > 0 ? seconds : 0; }
  // count <= -1: without end; 0 counts as 1.
  void set_loops(int count, TweenLoopType type) {
    loops_ = count < 0 ? -1 : (count == 0 ? 1 : count);
    loop_type_ = type;
  }
  void set_relative(bool relative) { relative_ = relative; }
  void set_ease(TweenEase ease) { ease_ = ease; }
  void set_onComplete(std::function<void()> fn) { on_complete_ = std::move(fn); }
  void set_onUpdate(std::function<void()> fn) { on_update_ = std::move(fn); }
  // The object that Kill(target) finds this tween by, instead of the animated object.
  // A tween also ends quietly when this object is destroyed.
  void set_target(Object* target);

  float duration() const { return duration_; }
  float delay() const { return delay_; }
  int loops() const { return loops_; }
  TweenLoopType loopType() const { return loop_type_; }
  bool relative() const { return relative_; }
  TweenEase ease() const { return ease_; }
  // The object Kill(target) matches: the explicit target, else the animated object.
  Object* target() const { return target_.get(); }
  // Past its delay: its start values are taken.
  bool started() const { return started_; }
  // Not ended (completed, killed or dropped for a destroyed target).
  bool active() const { return !dead_; }

 protected:
  // `animated` is the object whose values the tween writes (null for virtual tweens); the
  // tween ends quietly once it is destroyed, and Kill(animated) finds the tween.
  Tween(float duration, Object* animated);

  // Takes the start values; called once, when the delay is over.
  virtual void Begin() {}
  // Writes the values at `progress` = eased fraction of the current loop (may overshoot
  // [0, 1] with Back and Elastic eases) plus `increments`, the loops that an Incremental
  // tween has finished (0 for other loop types). Derived tweens may write through raw
  // pointers to their target: the manager calls this only while the targets live.
  virtual void Apply(float eased, int increments) = 0;

 private:
  friend class TweenHandle;
  friend class TweenManager;
  enum class Step { Waiting, Playing, Finished };

  // Moves the tween to `elapsed` seconds since it was created.
  Step Goto(double elapsed, TweenEase default_ease);
  // Writes the end values of the last loop (of the current loop when endless).
  void JumpToEnd(TweenEase default_ease);
  void ApplyLoop(int64_t loop, double fraction, TweenEase default_ease);
  bool TargetsAlive() const;

  float duration_;
  float delay_ = 0;
  int loops_ = 1;
  TweenLoopType loop_type_ = TweenLoopType::Restart;
  bool relative_ = false;
  TweenEase ease_ = TweenEase::Unset;
  std::function<void()> on_complete_;
  std::function<void()> on_update_;

  // A watched object and the scene object that carries it (itself for a scene object),
  // whose pending destroy also ends the tween.
  struct Watch {
    Ref<Object> ref;
    const GameObject* owner = nullptr;
    bool set = false;
    void Reset(Object* object);
    bool Alive() const;
  };
  Watch animated_;
  Watch explicit_target_;
  Ref<Object> target_;

  TweenManager* manager_ = nullptr;
  double created_time_ = 0;
  int64_t created_frame_ = 0;
  int64_t current_loop_ = 0;
  int64_t zero_length_loops_ = 0;
  bool started_ = false;
  bool dead_ = false;
};

}  // namespace valdrek
