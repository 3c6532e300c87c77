#pragma once
// InputState: mouse, keyboard and cursor state (engine module, Input phase). The frontend
// or a test queues changes; the next frame's Input phase applies them in order, and for
// that frame the "Down"/"Up" reads tell what changed (a press and release queued between
// two frames read as both down and up, and not held). Mouse positions are screen pixels
// with the origin at the bottom left.
//
// Axes (no smoothing): "Horizontal" (D/right arrow +1, A/left arrow -1), "Vertical"
// (W/up +1, S/down -1), "Mouse X" / "Mouse Y" (the frame's mouse movement x 0.1 per pixel),
// "Mouse ScrollWheel" (the frame's wheel steps x 0.1). Buttons: "Fire1" (left mouse button
// or left control), "Fire2" (right button or left alt), "Fire3" (middle button or left
// shift), "Jump" (space), "Submit" (return), "Cancel" (escape). An unknown name reads 0 /
// false with one error line per name.
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/key_code.h"

namespace valdrek {

enum class CursorLockMode { None, Locked, Confined };
enum class CursorMode { Auto, ForceSoftware };

// The cursor image the game asked for; the frontend draws it.
struct CursorImage {
  Ref<Object> image;  // a texture asset; empty: the system's arrow
  Vector2 hotSpot{0, 0};
  CursorMode mode = CursorMode::Auto;
};

class InputState : public EngineModule {
 public:
  static constexpr int kMouseButtons = 5;
  static constexpr float kMouseAxisPerPixel = 0.1f;
  static constexpr float kScrollAxisPerStep = 0.1f;

  explicit InputState(Engine& engine) : EngineModule(engine) {}

  bool TicksIn(FramePhase phase) const override { return phase == FramePhase::Input; }
  void Tick(FramePhase phase) override;
  FrameSlot slot() const override { return FrameSlot::InputState; }

  // Input to apply in the next Input phase. Buttons: 0 left, 1 right, 2 middle.
  void SetMouseButton(int button, bool down);
  void SetMousePosition(Vector2 screen_pixels);
  void AddMouseScroll(Vector2 steps);  // y > 0: wheel turned away from the user
  void SetKey(KeyCode key, bool down);

  // State of the current frame.
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vector3 mousePosition() const { return Vector3(mouse_position_, 0.0f); }
  Vector2 mouseDelta() const { return mouse_delta_; }
  Vector2 mouseScrollDelta() const { return scroll_; }
  bool GetKey(KeyCode key) const { return held_keys_.count(static_cast<int>(key)) > 0; }
  bool GetKeyDown(KeyCode key) const { return down_keys_.count(static_cast<int>(key)) > 0; }
  bool GetKeyUp(KeyCode key) const { return up_keys_.count(static_cast<int>(key)) > 0; }
  bool anyKey() const;
  float GetAxis(const std::string& name);
  bool GetButton(const std::string& name);
  bool GetButtonDown(const std::string& name);
  bool GetButtonUp(const std::string& name);

  // The cursor as the game set it (read by the frontend).
  bool cursorVisible = true;
  CursorLockMode cursorLockState = CursorLockMode::None;
  CursorImage cursor;

 private:
  enum class Kind { Button, Position, Scroll, Key };
  struct Pending {
    Kind kind;
    int code;
    bool down;
    Vector2 value;
  };
  struct Flags {
    bool held = false, down = false, up = false;
  };
  enum class Edge { Held, Down, Up };
  // The virtual button's state; false and an error line for unknown names.
  bool ReadButton(const std::string& name, Edge edge);
  bool KeyEdge(KeyCode key, Edge edge) const;
  bool MouseEdge(int button, Edge edge) const;
  void ReportUnknown(const std::string& what, const std::string& name);

  std::vector<Pending> queue_;
  Flags mouse_[kMouseButtons];
  std::set<int> held_keys_, down_keys_, up_keys_;
  Vector2 mouse_position_{0, 0};
  Vector2 mouse_delta_{0, 0};
  Vector2 scroll_{0, 0};
  bool has_position_ = false;
  std::set<std::string> reported_;
};

}  // namespace valdrek
