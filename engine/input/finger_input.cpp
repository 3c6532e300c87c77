/*
 * Turns input queued between frames into finger states and events. The Queue calls only append;
 * Tick drops fingers lifted last frame, ages the rest, plays the queue in order and then tells the
 * listeners. A lifted finger stays in fingers_ until the next Tick, so listeners see it once with
 * up set.
 */
#include "engine/input/finger_input.h"

#include <algorithm>

namespace valdrek {

namespace {
// Ages are float sums of frame times.
constexpr float kAgeTolerance = 1e-4f;
}  // namespace

FingerEvent& FingerInput::FingerTapped() {
  return Engine::Current().Get<FingerInput>().tapped_;
}
FingerEvent& FingerInput::FingerUpdated() {
  return Engine::Current().Get<FingerInput>().updated_;
}

void FingerInput::QueueTap(Vector2 p) {
  queue_.push_back({Kind::Tap, -1, p});
}
void FingerInput::QueueFingerDown(int id, Vector2 p) {
  queue_.push_back({Kind::Down, id, p});
}
void FingerInput::QueueFingerMove(int id, Vector2 p) {
  queue_.push_back({Kind::Move, id, p});
}
void FingerInput::QueueFingerUp(int id, Vector2 p) {
  queue_.push_back({Kind::Up, id, p});
}

TouchFinger* FingerInput::FindFinger(int id) {
  // Skips lifted fingers, so an id that goes up and down again within one frame starts a new
  // finger.
  for (TouchFinger& f : fingers_)
    if (f.index == id && !f.up) return &f;
  return nullptr;
}

void FingerInput::Tick(FramePhase /*phase*/) {
  // Fingers lifted last frame are gone; the others age by the frame's real time.
  fingers_.erase(
      std::remove_if(fingers_.begin(), fingers_.end(), [](const auto& f) { return f.up; }),
      fingers_.end());
  const float real_dt = engine().clock().unscaledDeltaTime();
  for (TouchFinger& f : fingers_) {
    // Taken before this frame's moves are played, so the difference of the two positions is this
    // frame's movement.
    f.lastScreenPosition = f.screenPosition;
    f.age += real_dt;
    f.down = false;
  }

  std::vector<TouchFinger> taps;
  const std::vector<Pending> queue = std::move(queue_);
  queue_.clear();
  for (const Pending& e : queue) {
    auto ignored = std::find(ignored_.begin(), ignored_.end(), e.id);
    // An ignored id stays ignored until its own Up, even if the first finger lifts earlier.
    if (e.kind != Kind::Tap && ignored != ignored_.end()) {
      if (e.kind == Kind::Up) ignored_.erase(ignored);
      continue;
    }
    // Looked up anew for each event, since push_back on fingers_ can move the elements.
    TouchFinger* f = e.kind == Kind::Tap ? nullptr : FindFinger(e.id);
    switch (e.kind) {
      case Kind::Tap: {
        TouchFinger tap;
        tap.index = -1;
        tap.screenPosition = tap.lastScreenPosition = tap.startScreenPosition = e.position;
        taps.push_back(tap);
        break;
      }
      case Kind::Down:
        if (f != nullptr) {
          f->screenPosition = e.position;
        } else if (!engine().settings().multiTouchEnabled &&
                   std::any_of(fingers_.begin(), fingers_.end(),
                               [](const auto& g) { return !g.up; })) {
          ignored_.push_back(e.id);
        } else {
          TouchFinger n;
          n.index = e.id;
          n.screenPosition = n.lastScreenPosition = n.startScreenPosition = e.position;
          n.down = true;
          fingers_.push_back(n);
        }
        break;
      case Kind::Move:
        if (f != nullptr) f->screenPosition = e.position;
        break;
      case Kind::Up:
        if (f == nullptr) break;
        f->screenPosition = e.position;
        f->up = true;
        // Distance runs from start to lift, so a finger that wanders and comes back still counts.
        // With a limit of 0.2 s, an age summed to 0.20005 passes.
        if (f->age <= tapMaxSeconds + kAgeTolerance &&
            glm::length(f->screenPosition - f->startScreenPosition) <= tapMaxMovePixels)
          taps.push_back(*f);
        break;
    }
  }

  // Copies: listeners may queue more input, which waits for the next frame.
  const std::vector<TouchFinger> frame_fingers = fingers_;
  // Updates go out before taps. A tap from QueueTap reaches only tapped_, as it never enters
  // fingers_.
  for (const TouchFinger& f : frame_fingers) updated_.Invoke(f);
  for (const TouchFinger& t : taps) tapped_.Invoke(t);
}

}  // namespace valdrek
