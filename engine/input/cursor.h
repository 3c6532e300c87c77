#pragma once
// Cursor: class-wide control of the current engine's mouse cursor; the frontend shows it.
#include "engine/input/input_state.h"

namespace valdrek {

struct Cursor {
  static bool visible() { return State().cursorVisible; }
  static void set_visible(bool v) { State().cursorVisible = v; }
  static CursorLockMode lockState() { return State().cursorLockState; }
  static void set_lockState(CursorLockMode mode) { State().cursorLockState = mode; }
  // `image` null: the system's arrow. `hot_spot` in pixels of the image.
  static void SetCursor(Object* image, Vector2 hot_spot, CursorMode mode) {
    State().cursor = CursorImage{Ref<Object>(image), hot_spot, mode};
  }
  static const CursorImage& current() { return State().cursor; }

 private:
  static InputState& State() { return Engine::Current().Get<InputState>(); }
};

}  // namespace valdrek
