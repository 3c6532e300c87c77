/*
 * Opens the window, renderer, sound and input around an already built engine, then runs one loop
 * that polls events, steps the engine, draws and presents. The same loop serves real-time play and
 * fixed-length runs; they differ in the frame time given to the clock and in whether the loop
 * sleeps. A non-empty list of message lines marks the game as unplayable: the engine is then no
 * longer stepped and the message is drawn instead. Every exit after setup passes through the quit
 * notice and the release of the audio backend.
 */
#include "app/frontend/frontend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <SDL.h>
#include <epoxy/gl.h>

#include "app/frontend/gl_renderer.h"
#include "app/frontend/input_bridge.h"
#include "app/frontend/screenshot.h"
#include "app/frontend/scripted_events.h"
#include "app/frontend/sdl_audio.h"
#include "app/frontend/window.h"
#include "engine/audio/audio_service.h"

namespace valdrek::frontend {

namespace {

// Kept apart from statuses 1 and 2 so the caller can tell a missing display from other failures.
constexpr int kNoDisplay = 3;

}  // namespace

// The window is declared before the renderer, so it is destroyed after it and the renderer can
// still delete its GL objects.
FrontendResult RunFrontend(Engine& engine, const FrontendOptions& o) {
  FrontendResult result;
  Window w;
  std::string error;
  if (!w.Open(o.width, o.height, error)) {
    std::fprintf(stderr, "valdrek: cannot open a window (%s); use --headless to play without one\n",
                 error.c_str());
    result.status = kNoDisplay;
    return result;
  }
  ScriptedEvents script;
  if (const char* text = std::getenv("VALDREK_SCRIPTED_EVENTS"); text != nullptr) {
    if (!script.Parse(text, error)) {
      std::fprintf(stderr, "valdrek: %s\n", error.c_str());
      result.status = 2;
      return result;
    }
  }
  GlRenderer renderer(o.content_root);
  if (!renderer.ok()) {
    std::fprintf(stderr, "valdrek: %s\n", renderer.error().c_str());
    result.status = 1;
    return result;
  }
  SdlAudio audio(o.content_root);
  // Sound is optional: if it fails to open, the engine keeps the backend it has and play goes on.
  if (audio.ok()) engine.Get<AudioService>().SetBackend(&audio);

  InputBridge input(engine);
  int pixel_w = o.width, pixel_h = o.height;
  // Window units and drawable pixels differ on high-density screens, for example 540 against 1080
  // across, so input gets both pairs while the engine's screen size is in pixels.
  auto update_sizes = [&] {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w.sdl(), &ww, &wh);
    SDL_GL_GetDrawableSize(w.sdl(), &pixel_w, &pixel_h);
    input.SetSizes(ww, wh, pixel_w, pixel_h);
    // Cameras and the interface read the screen size from the engine.
    engine.settings().screenWidth = pixel_w;
    engine.settings().screenHeight = pixel_h;
  };
  update_sizes();

  std::vector<std::string> broken;
  // Besides holding the text, this list is the flag for a game that cannot play. Its last line is
  // the reason, which the title repeats.
  if (!o.load_error.empty()) broken = {"This scene cannot be played:", o.load_error};
  auto set_broken_title = [&] {
    const std::string title = "Valdrek - cannot play: " + broken.back();
    SDL_SetWindowTitle(w.sdl(), title.c_str());
  };
  if (!broken.empty()) set_broken_title();

  const bool fixed = o.frames.has_value() || o.seconds.has_value();
  // A frame count wins over seconds. Two seconds at a frame time of 1/60 round to 120 frames;
  // rounding keeps a quotient just under 120 from losing one. -1 means no limit.
  const long frames = o.frames ? *o.frames
                      : o.seconds
                          ? static_cast<long>(std::llround(*o.seconds / engine.clock().frameTime()))
                          : -1;
  // Read before the loop, because real-time play overwrites the clock's frame time.
  const double fixed_frame_time = engine.clock().frameTime();
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 last = start;
  double render_seconds = 0;
  bool minimised = false, quit = false;
  long frame = 0;
  // Window units per drawable pixel: 540 over 1080 gives 0.5. A zero pixel width gives 1 instead
  // of dividing by zero.
  const float window_per_pixel = [&] {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w.sdl(), &ww, &wh);
    return pixel_w > 0 ? static_cast<float>(ww) / static_cast<float>(pixel_w) : 1.0f;
  }();

  while (!quit && (frames < 0 || frame < frames)) {
    // Runs before the poll, so events queued for this frame number can be handled in this same
    // frame.
    script.PushDue(frame, w.sdl(), pixel_h, window_per_pixel);
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
      // An event that the input bridge reports as handled goes no further.
      if (input.Handle(e)) continue;
      if (e.type == SDL_QUIT) {
        quit = true;
      } else if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine.SendFocus(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            engine.SendFocus(false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            // The flag pairs the notices: repeated minimise events pause once, and when several of
            // the restoring events below arrive together only the first resumes. The event for the
            // window's first showing sends nothing.
            if (!minimised) engine.SendPause(true);
            minimised = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED:
            if (minimised) engine.SendPause(false);
            minimised = false;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            update_sizes();
            break;
          default:
            break;
        }
      }
    }
    if (o.quit_requested && o.quit_requested()) quit = true;
    if (quit) break;

    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(now - last) / static_cast<double>(freq);
    // Updated before the minimised branch can skip the frame, so time spent minimised is not
    // handed to the game on return.
    last = now;
    // The wait takes a null event, which leaves the event in the queue for the next poll. Skipped
    // passes do not count as frames.
    if (minimised && !fixed) {
      // Paused: nothing plays until the window is back.
      SDL_WaitEventTimeout(nullptr, 100);
      continue;
    }
    // For example, a 3 second stall advances the game by only 0.1 seconds.
    if (broken.empty() && !minimised) {
      // Real time, within limits: a long stall (a drag of the window) is not played out.
      engine.clock().set_frameTime(fixed ? fixed_frame_time : std::clamp(elapsed, 0.0, 0.1));
      engine.Step();
      std::string why;
      // Asked after the step, since the step may be what loads a scene. Once set, the message
      // stays for the rest of the run.
      if (o.broken && o.broken(why)) {
        broken = {"A scene, level or template cannot be loaded:", why};
        set_broken_title();
      }
    }
    const Uint64 r0 = SDL_GetPerformanceCounter();
    if (broken.empty()) {
      renderer.Render(engine, pixel_w, pixel_h);
    } else {
      renderer.RenderMessage(broken, pixel_w, pixel_h);
    }
    ++frame;
    // The counter has already moved on, so this matches on the last frame, before it is presented.
    // An unlimited run has frames at -1 and never gets here. A failed write changes the status but
    // not the play.
    if (frame == frames && !o.screenshot.empty()) {
      glFinish();
      if (!WriteScreenshot(o.screenshot, pixel_w, pixel_h, error)) {
        std::fprintf(stderr, "valdrek: %s\n", error.c_str());
        result.status = 1;
      }
    }
    w.Present();
    render_seconds +=
        static_cast<double>(SDL_GetPerformanceCounter() - r0) / static_cast<double>(freq);

    if (!fixed) {
      const int rate =
          engine.settings().targetFrameRate > 0 ? engine.settings().targetFrameRate : 60;
      const double spent =
          static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
      // At 60 frames a second, 5 ms of work leaves about 11.7 ms, cut to an 11 ms delay.
      // Remainders of a millisecond or less are not slept.
      const double wait = 1.0 / rate - spent;
      if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
  }
  // The quit notice goes out while sound is still connected. The backend is then cleared because
  // it points at a local object that dies when this function returns.
  engine.SendQuit();
  engine.Get<AudioService>().SetBackend(nullptr);
  result.frames = frame;
  result.seconds =
      static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(freq);
  result.render_seconds = render_seconds;
  if (!broken.empty()) result.status = 1;
  return result;
}

}  // namespace valdrek::frontend
