/*
 * Turns a text script into timed steps and pushes the due ones into SDL's queue, where they wait
 * among real events. Parse fills steps_, and PushDue reads it without removing anything. Frames
 * are compared for equality, so PushDue has to be called once for each frame number: a skipped
 * number loses its steps and a repeated one pushes them twice.
 */
#include "app/frontend/scripted_events.h"

#include <sstream>

namespace valdrek::frontend {

namespace {
// Empty pieces are dropped, so a trailing ';' does no harm and "60::close" reads the same as
// "60:close".
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::stringstream in(s);
  for (std::string part; std::getline(in, part, sep);)
    if (!part.empty()) out.push_back(part);
  return out;
}
}  // namespace

// Steps are appended to those already stored, and the ones read before a malformed item remain
// when this returns false.
bool ScriptedEvents::Parse(const std::string& text, std::string& error) {
  for (const std::string& item : Split(text, ';')) {
    const std::vector<std::string> f = Split(item, ':');
    Step s;
    // stol and stof throw on text that is not a number, so bad numbers, wrong argument counts and
    // unknown kinds all end in the same message.
    try {
      if (f.size() < 2) throw std::invalid_argument("");
      s.frame = std::stol(f[0]);
      s.kind = f[1];
      if (s.kind == "click" || s.kind == "resize") {
        if (f.size() != 4) throw std::invalid_argument("");
        s.x = std::stof(f[2]);
        s.y = std::stof(f[3]);
      } else if (s.kind == "key") {
        if (f.size() != 3) throw std::invalid_argument("");
        s.key = f[2];
      } else if (s.kind != "focus-lost" && s.kind != "focus-gained" && s.kind != "minimise" &&
                 s.kind != "restore" && s.kind != "close") {
        throw std::invalid_argument("");
      }
    } catch (const std::exception&) {
      error = "scripted event '" + item + "' is not FRAME:KIND[:ARGS]";
      return false;
    }
    steps_.push_back(s);
  }
  return true;
}

void ScriptedEvents::PushDue(long frame, SDL_Window* window, int pixel_h, float window_per_pixel) {
  const Uint32 id = SDL_GetWindowID(window);
  auto window_event = [&](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = id;
    e.window.event = what;
    SDL_PushEvent(&e);
  };
  for (const Step& s : steps_) {
    if (s.frame != frame) continue;
    if (s.kind == "click") {
      // Screen pixels (y up) into window units (y down), as the mouse would report them.
      const int wx = static_cast<int>(s.x * window_per_pixel);
      // With a drawable 1600 pixels high and 0.5 window units per pixel, a click at 270:480 lands
      // at x = 135 and y = (1600 - 480) * 0.5 = 560.
      const int wy = static_cast<int>((static_cast<float>(pixel_h) - s.y) * window_per_pixel);
      SDL_Event e{};
      // The motion goes first, so the pointer is already in place when the press arrives.
      e.type = SDL_MOUSEMOTION;
      e.motion.windowID = id;
      e.motion.x = wx;
      e.motion.y = wy;
      SDL_PushEvent(&e);
      for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event b{};
        b.type = type;
        b.button.windowID = id;
        b.button.button = SDL_BUTTON_LEFT;
        b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        b.button.clicks = 1;
        b.button.x = wx;
        b.button.y = wy;
        SDL_PushEvent(&b);
      }
    } else if (s.kind == "resize") {
      // As a person drags the window's edge: the window reports its new size when it has one.
      SDL_SetWindowSize(window, static_cast<int>(s.x), static_cast<int>(s.y));
    } else if (s.kind == "key") {
      for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event k{};
        k.type = type;
        k.key.windowID = id;
        k.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        // SDL returns SDLK_UNKNOWN for a name it does not know; Parse does not check names, and
        // the two events are pushed all the same.
        k.key.keysym.sym = SDL_GetKeyFromName(s.key.c_str());
        SDL_PushEvent(&k);
      }
    } else if (s.kind == "focus-lost") {
      window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    } else if (s.kind == "focus-gained") {
      window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
    } else if (s.kind == "minimise") {
      window_event(SDL_WINDOWEVENT_MINIMIZED);
    } else if (s.kind == "restore") {
      window_event(SDL_WINDOWEVENT_RESTORED);
    } else if (s.kind == "close") {
      // Closing is sent as SDL_QUIT, the request for the whole program to end, and not as a window
      // event.
      SDL_Event q{};
      q.type = SDL_QUIT;
      SDL_PushEvent(&q);
    }
  }
}

}  // namespace valdrek::frontend
