#pragma once
// EffectTimer: the engine's repeating and counted timers (one service per engine), ticked
// once per frame in the Timers phase.
//
// A timer counts the scaled game time that has passed since it was added, or since it last
// fired. Its callback runs in the first frame in which that time has reached its rate
// (1e-6 s tolerance for float rates), and the count then restarts at 0: at most one call
// per frame, so the period is the rate rounded up to whole frames. The frame a timer is
// added in never counts, whichever phase it is added in: at 60 fps a 0.07 s timer first
// fires 5 frames after the frame that added it. While the time scale is 0 no time passes
// and nothing fires.
// A counted timer ends by itself after its ticks; a cancelled timer is never called again,
// also when it is cancelled by another timer's callback in the same tick or by its own.
// Ids count from 1 per engine and are never reused, so 0 and -1 name no timer.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"

namespace valdrek {

class EffectTimer : public EngineModule {
 public:
  explicit EffectTimer(Engine& engine) : EngineModule(engine) {}

  bool TicksIn(FramePhase phase) const override { return phase == FramePhase::Timers; }
  void Tick(FramePhase phase) override;
  FrameSlot slot() const override { return FrameSlot::Timers; }

  // Class-wide calls on the current engine's timers.
  // A timer calling `callback` every `rate` seconds until cancelled; returns its id.
  static int AddRepeating(float rate, std::function<void()> callback);
  // The same, ending by itself after `ticks` calls (0: without end).
  static int AddCounted(float rate, int ticks, std::function<void()> callback);
  // Stops the timer with this id; unknown and ended ids are ignored.
  static void Cancel(int id);
  // Whether the timer with this id will still be called.
  static bool IsRunning(int id);

  // The same on this service.
  int Add(float rate, int ticks, std::function<void()> callback);
  void Remove(int id);
  bool Contains(int id) const;
  // Timers that will still be called.
  int activeCount() const;

 private:
  struct Timer {
    int id;
    float rate;
    int ticks_left;  // 0: endless
    bool counted;
    double start_time;  // game time the count restarted at
    int64_t added_frame;
    std::function<void()> callback;
    bool ended = false;
  };
  Timer* FindTimer(int id) const;

  // unique_ptr: a callback may add timers while the list is walked.
  std::vector<std::unique_ptr<Timer>> timers_;
  int next_id_ = 1;
};

}  // namespace valdrek
