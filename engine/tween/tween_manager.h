#pragma once
// TweenManager: the engine module that owns and advances every tween of an engine, in
// the frame's tween phase (see engine.h).
//
// Timing: a tween advances by the engine's scaled game time, so a time scale of 0 holds
// every tween (and its delay) where it is. A tween created during frame F is not stepped
// in frame F (not even when it is created inside another tween's callback); from frame
// F + 1 on, each tween phase moves it to the game time elapsed since frame F's time. A
// tween of duration d and no delay therefore ends in the first frame whose time is at
// least F's time + d (with a tolerance of 1e-6 s): 0.3 s created in frame F at 60 frames
// per second ends in frame F + 18. Its start values are taken in its first step past the
// delay; a zero-length tween ends in its first step. Tweens that end in a frame run
// their OnComplete in that frame's tween phase, in the order the tweens were created.
//
// Kills never change the list while it is walked: ended tweens are marked and swept
// when the outermost walk is over, so callbacks may kill and create tweens freely.
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween_handle.h"

namespace valdrek {

class TweenManager : public EngineModule {
 public:
  explicit TweenManager(Engine& engine) : EngineModule(engine) {}
  ~TweenManager() override;

  bool TicksIn(FramePhase phase) const override { return phase == FramePhase::Tweens; }
  void Tick(FramePhase phase) override;
  FrameSlot slot() const override { return FrameSlot::Tweens; }

  // Takes a new tween; it first steps in the next frame's tween phase.
  TweenHandle Add(std::shared_ptr<Tween> tween);

  // Ends every tween whose target is `target` and returns how many. With `complete`
  // each first jumps to its end (an endless one to the end of its current loop) and runs
  // its OnUpdate and OnComplete now; without it no callback runs. Tweens whose target is
  // already destroyed end quietly either way.
  int Kill(const Object& target, bool complete = false);
  // The same for every tween of this engine. Tweens created by the callbacks it runs
  // are not affected.
  int KillAll(bool complete = false);
  // Ends one tween, as above.
  void Kill(Tween& tween, bool complete);

  // Tweens that have not ended and whose targets live, of every target or of one.
  int ActiveCount() const;
  int ActiveCount(const Object& target) const;

  // The ease of tweens that set none (TweenEase::Unset).
  TweenEase defaultEase() const { return default_ease_; }
  void set_defaultEase(TweenEase ease) {
    default_ease_ = ease == TweenEase::Unset ? kDefaultTweenEase : ease;
  }

 private:
  void End(Tween& tween, bool complete);
  void Sweep();

  std::vector<std::shared_ptr<Tween>> tweens_;
  TweenEase default_ease_ = kDefaultTweenEase;
  int walking_ = 0;  // nesting depth of walks over tweens_
};

}  // namespace valdrek
