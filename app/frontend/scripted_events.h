#pragma once
// ScriptedEvents: SDL events that a test asks the program to push at given frames, so a
// window test drives the real event path (VALDREK_SCRIPTED_EVENTS, e.g.
// "60:click:270:480;120:focus-lost;130:focus-gained;200:close"). Kinds: click X Y (a left
// press and release at screen pixels, origin bottom left), focus-lost, focus-gained,
// minimise, restore, close, key NAME (a press and release of an SDL key name), resize W H
// (the window's new size in window units).
#include <string>
#include <vector>

#include <SDL.h>

namespace valdrek::frontend {

class ScriptedEvents {
 public:
  // Empty for an empty text; false with `error` for a malformed one.
  bool Parse(const std::string& text, std::string& error);
  // Pushes the events due at this frame (0 = before the first frame) into SDL's queue.
  void PushDue(long frame, SDL_Window* window, int pixel_h, float window_per_pixel);
  bool empty() const { return steps_.empty(); }

 private:
  struct Step {
    long frame;
    std::string kind;
    float x = 0, y = 0;
    std::string key;
  };
  std::vector<Step> steps_;
};

}  // namespace valdrek::frontend
