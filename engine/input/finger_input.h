#pragma once
// FingerInput: touch input (engine module, Input phase). The frontend or a test queues
// finger downs, moves and ups and plain taps; the next frame's Input phase applies them
// in order and then raises, before any Update:
//   FingerUpdated once for every finger that touched the screen in the frame (its down and
//   its up frame included, `down` / `up` set), in the order the fingers touched down;
//   FingerTapped once for every tap: a queued tap, or a finger lifted within
//   `tapMaxSeconds` of real time of touching down and at most `tapMaxMovePixels` away.
// With multi-touch off (EngineSettings) a finger that touches down while another is on
// the screen is ignored until it lifts.
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/finger_event.h"
#include "engine/input/touch_finger.h"

namespace valdrek {

class FingerInput : public EngineModule {
 public:
  explicit FingerInput(Engine& engine) : EngineModule(engine) {}

  bool TicksIn(FramePhase phase) const override { return phase == FramePhase::Input; }
  void Tick(FramePhase phase) override;
  FrameSlot slot() const override { return FrameSlot::Fingers; }

  // The current engine's events.
  static FingerEvent& FingerTapped();
  static FingerEvent& FingerUpdated();
  FingerEvent& tapped() { return tapped_; }
  FingerEvent& updated() { return updated_; }

  // Input to deliver in the next Input phase. Positions in screen pixels.
  void QueueTap(Vector2 screen_position);
  void QueueFingerDown(int id, Vector2 screen_position);
  void QueueFingerMove(int id, Vector2 screen_position);
  void QueueFingerUp(int id, Vector2 screen_position);

  // The fingers of the current frame (lifted ones until the next frame).
  const std::vector<TouchFinger>& fingers() const { return fingers_; }

  float tapMaxSeconds = 0.25f;
  float tapMaxMovePixels = 30.0f;

 private:
  enum class Kind { Tap, Down, Move, Up };
  struct Pending {
    Kind kind;
    int id;
    Vector2 position;
  };
  TouchFinger* FindFinger(int id);

  FingerEvent tapped_;
  FingerEvent updated_;
  std::vector<Pending> queue_;
  std::vector<TouchFinger> fingers_;
  std::vector<int> ignored_;  // fingers refused while multi-touch is off
};

}  // namespace valdrek
