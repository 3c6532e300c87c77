/*
 * Turns queued device changes into a per-frame snapshot. The setters only append to one shared
 * queue, which keeps mouse, key and scroll changes in arrival order. Tick clears the previous
 * frame's edges and scroll, replays the queue onto the held state and then empties it. The
 * readers, including the named axes and buttons, look only at that snapshot, so repeated reads
 * within a frame agree.
 */
#include "engine/input/input_state.h"

namespace valdrek {

namespace {
bool ValidButton(int b) {
  return b >= 0 && b < InputState::kMouseButtons;
}
}  // namespace

void InputState::SetMouseButton(int button, bool down) {
  queue_.push_back({Kind::Button, button, down, {}});
}
void InputState::SetMousePosition(Vector2 p) {
  queue_.push_back({Kind::Position, 0, false, p});
}
void InputState::AddMouseScroll(Vector2 steps) {
  queue_.push_back({Kind::Scroll, 0, false, steps});
}
void InputState::SetKey(KeyCode key, bool down) {
  queue_.push_back({Kind::Key, static_cast<int>(key), down, {}});
}

void InputState::Tick(FramePhase /*phase*/) {
  for (Flags& f : mouse_) f.down = f.up = false;
  down_keys_.clear();
  up_keys_.clear();
  scroll_ = Vector2(0, 0);
  // Both values are taken before the replay, so several moves in one frame add up: from (10, 10),
  // queued positions (12, 10) and (15, 10) give a delta of (5, 0).
  const Vector2 before = mouse_position_;
  const bool had_position = has_position_;
  for (const Pending& e : queue_) {
    switch (e.kind) {
      case Kind::Button: {
        // The setter queues the index unchecked, so this test is what keeps an out-of-range button
        // from indexing past mouse_; such an event is dropped.
        if (!ValidButton(e.code)) break;
        Flags& f = mouse_[e.code];
        // Edges compare with the held state as replayed so far, so a second press without a
        // release between raises nothing. The flags are only ever set here, so a later event
        // cannot erase an earlier edge.
        if (e.down && !f.held) f.down = true;
        if (!e.down && f.held) f.up = true;
        f.held = e.down;
        break;
      }
      case Kind::Key:
        // insert reports true only for a key not yet held, so auto-repeated presses give no new
        // down edge; likewise, erase returns 0 for a key that was not held, and no up edge
        // follows.
        if (e.down && held_keys_.insert(e.code).second) down_keys_.insert(e.code);
        if (!e.down && held_keys_.erase(e.code) > 0) up_keys_.insert(e.code);
        break;
      case Kind::Position:
        mouse_position_ = e.value;
        has_position_ = true;
        break;
      case Kind::Scroll:
        scroll_ += e.value;
        break;
    }
  }
  queue_.clear();
  // The first position the game hears of is no movement.
  mouse_delta_ = had_position ? mouse_position_ - before : Vector2(0, 0);
}

bool InputState::MouseEdge(int button, Edge edge) const {
  if (!ValidButton(button)) return false;
  const Flags& f = mouse_[button];
  return edge == Edge::Held ? f.held : edge == Edge::Down ? f.down : f.up;
}

bool InputState::KeyEdge(KeyCode key, Edge edge) const {
  return edge == Edge::Held ? GetKey(key) : edge == Edge::Down ? GetKeyDown(key) : GetKeyUp(key);
}

bool InputState::GetMouseButton(int button) const {
  return MouseEdge(button, Edge::Held);
}
bool InputState::GetMouseButtonDown(int button) const {
  return MouseEdge(button, Edge::Down);
}
bool InputState::GetMouseButtonUp(int button) const {
  return MouseEdge(button, Edge::Up);
}

// Tells whether something is held now, mouse buttons included; a key pressed and released between
// two frames does not count.
bool InputState::anyKey() const {
  if (!held_keys_.empty()) return true;
  for (const Flags& f : mouse_)
    if (f.held) return true;
  return false;
}

// The kind is part of the remembered text, so an axis and a button sharing an unknown name are
// each reported once.
void InputState::ReportUnknown(const std::string& what, const std::string& name) {
  // Game code reads its axes every frame: one line per name is enough.
  if (reported_.insert(what + name).second)
    engine().log().Error("Input " + what + " '" + name + "' is not set up");
}

float InputState::GetAxis(const std::string& name) {
  auto pair = [&](KeyCode plus_a, KeyCode plus_b, KeyCode minus_a, KeyCode minus_b) {
    // Two keys for the same direction count once and opposite directions cancel: D with the right
    // arrow gives 1, and adding A gives 1 - 1 = 0.
    const float plus = GetKey(plus_a) || GetKey(plus_b) ? 1.0f : 0.0f;
    const float minus = GetKey(minus_a) || GetKey(minus_b) ? 1.0f : 0.0f;
    return plus - minus;
  };
  if (name == "Horizontal")
    return pair(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow);
  if (name == "Vertical") return pair(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow);
  if (name == "Mouse X") return mouse_delta_.x * kMouseAxisPerPixel;
  if (name == "Mouse Y") return mouse_delta_.y * kMouseAxisPerPixel;
  if (name == "Mouse ScrollWheel") return scroll_.y * kScrollAxisPerStep;
  ReportUnknown("axis", name);
  return 0;
}

bool InputState::ReadButton(const std::string& name, Edge edge) {
  struct Binding {
    const char* name;
    int mouse;  // -1: none
    KeyCode key;
  };
  static constexpr Binding kButtons[] = {
      {"Fire1", 0, KeyCode::LeftControl}, {"Fire2", 1, KeyCode::LeftAlt},
      {"Fire3", 2, KeyCode::LeftShift},   {"Jump", -1, KeyCode::Space},
      {"Submit", -1, KeyCode::Return},    {"Cancel", -1, KeyCode::Escape},
  };
  for (const Binding& b : kButtons) {
    if (name != b.name) continue;
    // The two sources are tested separately, so pressing left control while the left mouse button
    // is already held still reads as a new down for "Fire1".
    return (b.mouse >= 0 && MouseEdge(b.mouse, edge)) || KeyEdge(b.key, edge);
  }
  ReportUnknown("button", name);
  return false;
}

bool InputState::GetButton(const std::string& name) {
  return ReadButton(name, Edge::Held);
}
bool InputState::GetButtonDown(const std::string& name) {
  return ReadButton(name, Edge::Down);
}
bool InputState::GetButtonUp(const std::string& name) {
  return ReadButton(name, Edge::Up);
}

}  // namespace valdrek
