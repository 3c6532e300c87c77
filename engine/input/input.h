/*
 * Static shorthand over the current engine's input: each read looks up that engine's InputState
 * again through State(), so nothing is stored here. The values are those its last Input phase left
 * behind, and they hold until the next one. The multi-touch switch goes to the engine's settings
 * instead.
 */
#pragma once
// Input: class-wide reads of the current engine's mouse, keyboard and axes, as game code
// makes them (see InputState for the rules).
#include <string>

#include "engine/input/input_state.h"

namespace valdrek {

struct Input {
  static bool GetMouseButton(int button) { return State().GetMouseButton(button); }
  static bool GetMouseButtonDown(int button) { return State().GetMouseButtonDown(button); }
  static bool GetMouseButtonUp(int button) { return State().GetMouseButtonUp(button); }
  static Vector3 mousePosition() { return State().mousePosition(); }
  static Vector2 mouseScrollDelta() { return State().mouseScrollDelta(); }
  static bool GetKey(KeyCode key) { return State().GetKey(key); }
  static bool GetKeyDown(KeyCode key) { return State().GetKeyDown(key); }
  static bool GetKeyUp(KeyCode key) { return State().GetKeyUp(key); }
  static bool anyKey() { return State().anyKey(); }
  static float GetAxis(const std::string& name) { return State().GetAxis(name); }
  static bool GetButton(const std::string& name) { return State().GetButton(name); }
  static bool GetButtonDown(const std::string& name) { return State().GetButtonDown(name); }
  static bool GetButtonUp(const std::string& name) { return State().GetButtonUp(name); }
  static bool multiTouchEnabled() { return Engine::Current().settings().multiTouchEnabled; }
  // Writes the setting directly, with no queue in between, so multiTouchEnabled() returns the new
  // value at once, unlike mouse and key changes, which wait for the next Input phase.
  static void set_multiTouchEnabled(bool on) {
    Engine::Current().settings().multiTouchEnabled = on;
  }

 private:
  static InputState& State() { return Engine::Current().Get<InputState>(); }
};

}  // namespace valdrek
