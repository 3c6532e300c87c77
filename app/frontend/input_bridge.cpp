/*
 * Handle sorts SDL events by type and passes them to the engine's InputState, FingerInput and
 * ButtonClicks. Pointer positions first go through ToScreen or TouchToScreen, which use the sizes
 * last given to SetSizes, so that has to be called again when the window, drawable or band
 * changes. Between events, mouse_finger_down_ and touches_ remember which finger numbers are held,
 * which pairs each move and lift with its press.
 */
#include "app/frontend/input_bridge.h"

#include "engine/input/finger_input.h"
#include "engine/input/input_state.h"
#include "engine/input/key_code.h"
#include "engine/ui/button_clicks.h"

namespace valdrek::frontend {

namespace {

KeyCode ToKeyCode(SDL_Keycode k) {
  // Letters and digits are cast straight across, which relies on KeyCode giving them the same
  // values as SDL's key codes.
  if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return static_cast<KeyCode>(k);
  switch (k) {
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    default:
      break;
  }
  if (k >= SDLK_F1 && k <= SDLK_F12) {
    // Counts on F1 to F12 being consecutive in both enumerations: F5 is 4 past SDLK_F1 and becomes
    // KeyCode::F1 + 4.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  }
  return KeyCode::None;
}

// Right is 1 and middle is 2 here, the reverse of SDL's order. Other buttons give -1, which Handle
// ignores.
int MouseButton(Uint8 sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    case SDL_BUTTON_X1:
      return 3;
    case SDL_BUTTON_X2:
      return 4;
    default:
      return -1;
  }
}

}  // namespace

void InputBridge::SetSizes(int window_w, int window_h, int pixel_w, int pixel_h,
                           const ScreenBand& band) {
  // ToScreen divides by the window size, so a size of zero is raised to 1.
  window_w_ = window_w > 0 ? window_w : 1;
  window_h_ = window_h > 0 ? window_h : 1;
  pixel_w_ = pixel_w > 0 ? pixel_w : 1;
  pixel_h_ = pixel_h > 0 ? pixel_h : 1;
  band_ = band;
}

// In a 400 x 800 window with an 800 x 1600 drawable, the point (100, 200) scales to (200, 400) and
// flips to (200, 1200). The band's corner is then subtracted, so a band starting at x = 50 gives
// (150, 1200).
Vector2 InputBridge::ToScreen(float x, float y) const {
  const float sx = static_cast<float>(pixel_w_) / static_cast<float>(window_w_);
  const float sy = static_cast<float>(pixel_h_) / static_cast<float>(window_h_);
  return band_.ToBand({x * sx, static_cast<float>(pixel_h_) - y * sy});
}

// SDL reports touches as fractions of the window from 0 to 1, so the window size plays no part
// here.
Vector2 InputBridge::TouchToScreen(float nx, float ny) const {
  return band_.ToBand(
      {nx * static_cast<float>(pixel_w_), (1.0f - ny) * static_cast<float>(pixel_h_)});
}

// Looks up the finger number of a touch, or assigns one when `create` is set. A touch that is not
// known gives -1 otherwise, as happens when it began on a bar.
int InputBridge::FingerFor(SDL_FingerID id, bool create) {
  if (auto it = touches_.find(id); it != touches_.end()) return it->second;
  if (!create) return -1;
  // The lowest number no finger on the screen holds; the mouse is finger 0.
  int n = mouse_finger_down_ ? 1 : 0;
  // Numbers are reused: with fingers 1 and 2 down beside the mouse, lifting finger 1 lets the next
  // touch become 1 again.
  for (;; ++n) {
    bool taken = false;
    for (const auto& [fid, f] : touches_) taken = taken || f == n;
    if (!taken) break;
  }
  touches_[id] = n;
  return n;
}

bool InputBridge::Handle(const SDL_Event& e) {
  InputState& input = engine_.Get<InputState>();
  FingerInput& fingers = engine_.Get<FingerInput>();
  switch (e.type) {
    case SDL_MOUSEMOTION: {
      // SDL also makes mouse events out of touches. The finger events already cover those, so they
      // are dropped here to avoid counting a touch twice.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      const Vector2 p = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      input.SetMousePosition(p);
      if (mouse_finger_down_) fingers.QueueFingerMove(0, p);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const Vector2 p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      // Only presses are refused on a bar. A release there still goes through; otherwise a button
      // pressed in the band and let go outside would stay held.
      if (down && !band_.Contains(p)) return true;
      input.SetMousePosition(p);
      const int b = MouseButton(e.button.button);
      if (b >= 0) input.SetMouseButton(b, down);
      if (b == 0) {
        if (down && !mouse_finger_down_) {
          mouse_finger_down_ = true;
          fingers.QueueFingerDown(0, p);
        } else if (!down && mouse_finger_down_) {
          mouse_finger_down_ = false;
          fingers.QueueFingerUp(0, p);
          // The click is queued at the point of release, and only when the press was accepted and
          // the release lies in the band.
          if (band_.Contains(p)) engine_.Get<ButtonClicks>().QueueClick(p);
        }
      }
      return true;
    }
    case SDL_MOUSEWHEEL: {
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.AddMouseScroll(
          {static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip});
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Vector2 p = TouchToScreen(e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERDOWN && !band_.Contains(p)) return true;
      const int id = FingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      // Moves and lifts of a touch that was refused at its start end here.
      if (id < 0) return true;
      if (e.type == SDL_FINGERDOWN) {
        fingers.QueueFingerDown(id, p);
      } else if (e.type == SDL_FINGERMOTION) {
        fingers.QueueFingerMove(id, p);
      } else {
        fingers.QueueFingerUp(id, p);
        // Frees the number for a later touch.
        touches_.erase(e.tfinger.fingerId);
        if (band_.Contains(p)) engine_.Get<ButtonClicks>().QueueClick(p);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Held keys repeat their key-down event; dropping the repeats leaves one change per real
      // press.
      if (e.key.repeat != 0) return true;
      const KeyCode k = ToKeyCode(e.key.keysym.sym);
      if (k != KeyCode::None) input.SetKey(k, e.type == SDL_KEYDOWN);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace valdrek::frontend
