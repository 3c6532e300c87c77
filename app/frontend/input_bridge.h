#pragma once
// InputBridge: SDL events into the engine's input. The left mouse button and touch are
// finger 0 of FingerInput (first touch; further touches are fingers 1, 2, ...) and click
// interface buttons where they lift; mouse buttons, motion and wheel and the keyboard go
// to InputState. Window positions (y down, window units) become screen pixels (y up) of the
// band the game is drawn in; a press or touch that starts on a bar beside it does nothing.
#include <map>

#include <SDL.h>

#include "app/frontend/screen_band.h"
#include "engine/core/engine.h"

namespace valdrek::frontend {

class InputBridge {
 public:
  explicit InputBridge(Engine& engine) : engine_(engine) {}

  // Window size in window units, the drawable size in pixels (they differ on HiDPI) and the
  // band of the drawable the game is drawn in.
  void SetSizes(int window_w, int window_h, int pixel_w, int pixel_h, const ScreenBand& band);
  // The game in the whole drawable.
  void SetSizes(int window_w, int window_h, int pixel_w, int pixel_h) {
    SetSizes(window_w, window_h, pixel_w, pixel_h, ScreenBand{0, 0, pixel_w, pixel_h});
  }
  // Handles input events; false for events that are not input.
  bool Handle(const SDL_Event& e);

 private:
  Vector2 ToScreen(float x, float y) const;
  Vector2 TouchToScreen(float nx, float ny) const;
  int FingerFor(SDL_FingerID id, bool create);

  Engine& engine_;
  int window_w_ = 1, window_h_ = 1, pixel_w_ = 1, pixel_h_ = 1;
  ScreenBand band_;
  bool mouse_finger_down_ = false;
  std::map<SDL_FingerID, int> touches_;
};

}  // namespace valdrek::frontend
