/*
 * Plays the game in a window: RunFrontend builds a Play, Open prepares it, and Run loops over
 * events, step, drawing and pacing until the frame limit or a quit. Run needs a successful Open,
 * because the renderer and the frame limit are set there. The steps share a little state: once
 * broken_ holds lines the game no longer advances and the drawing shows them, and while minimised_
 * is set the game is not stepped. A frame limit also switches the clock from measured time to a
 * fixed step.
 */
#include "app/frontend/frontend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>

#include "app/frontend/gl_renderer.h"
#include "app/frontend/input_bridge.h"
#include "app/frontend/screen_band.h"
#include "app/frontend/screenshot.h"
#include "app/frontend/scripted_events.h"
#include "app/frontend/sdl_audio.h"
#include "app/frontend/window.h"
#include "engine/audio/audio_service.h"

namespace valdrek::frontend {

namespace {

// One run of the window, in the steps of a frame: events, the step, the drawing, the
// screenshot and the pacing.
class Play {
 public:
  // Engine and options are held by reference, so both must outlive this object.
  Play(Engine& engine, const FrontendOptions& o) : engine_(engine), o_(o), input_(engine) {}

  // The window, the scripted events, the renderer and the sound; a status when one fails.
  std::optional<ExitStatus> Open();
  FrontendResult Run();

 private:
  void FollowWindowSize();
  void ShowBroken(std::vector<std::string> lines);
  // Hands the frame's events to the game; false once the window is to close.
  bool HandleEvents();
  void HandleWindowEvent(const SDL_WindowEvent& e);
  void StepGame(double elapsed);
  void Draw();
  void WriteScreenshotIfLast();
  // Real time: waits out the rest of the frame at the target frame rate.
  void Pace(Uint64 frame_start) const;
  // Meaningful only once Run has set freq_ to the real counter frequency.
  double SecondsSince(Uint64 counter) const {
    return static_cast<double>(SDL_GetPerformanceCounter() - counter) / static_cast<double>(freq_);
  }

  Engine& engine_;
  const FrontendOptions& o_;
  Window window_;
  ScriptedEvents script_;
  // Declared after window_, so it is destroyed first: its destructor makes GL calls while the
  // window member still exists.
  std::optional<GlRenderer> renderer_;
  std::optional<SdlAudio> audio_;
  InputBridge input_;
  int pixel_w_ = 0, pixel_h_ = 0;
  ScreenBand band_;
  // Window units per drawable pixel: a window 540 units wide backed by 1080 pixels gives 0.5.
  float window_per_pixel_ = 1;
  std::vector<std::string> broken_;
  // With frames or seconds the game plays at the fixed frame time as fast as it can.
  bool fixed_ = false;
  double fixed_frame_time_ = 0;
  long frames_ = -1, frame_ = 0;
  bool minimised_ = false;
  ExitStatus status_ = ExitStatus::Played;
  Uint64 freq_ = 1;
  double render_seconds_ = 0;
};

std::optional<ExitStatus> Play::Open() {
  std::string error;
  if (!window_.Open(o_.width, o_.height, error)) {
    std::fprintf(stderr, "valdrek: cannot open a window (%s); use --headless to play without one\n",
                 error.c_str());
    return ExitStatus::NoDisplay;
  }
  if (const char* text = std::getenv("VALDREK_SCRIPTED_EVENTS"); text != nullptr) {
    if (!script_.Parse(text, error)) {
      std::fprintf(stderr, "valdrek: %s\n", error.c_str());
      return ExitStatus::BadArguments;
    }
  }
  // Built only after the window is open, because the constructor makes GL calls and needs a
  // current context.
  renderer_.emplace(o_.content_root);
  if (!renderer_->ok()) {
    std::fprintf(stderr, "valdrek: %s\n", renderer_->error().c_str());
    return ExitStatus::CannotPlay;
  }
  audio_.emplace(o_.content_root);
  // Sound is optional: when it fails no backend is set and the play goes on.
  if (audio_->ok()) engine_.Get<AudioService>().SetBackend(&*audio_);
  // Must come before the ratio below, which divides by the pixel_w_ set here.
  FollowWindowSize();
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_.sdl(), &ww, &wh);
  window_per_pixel_ = pixel_w_ > 0 ? static_cast<float>(ww) / static_cast<float>(pixel_w_) : 1.0f;
  if (!o_.load_error.empty()) ShowBroken({"This scene cannot be played:", o_.load_error});
  fixed_ = o_.frames.has_value() || o_.seconds.has_value();
  fixed_frame_time_ = engine_.clock().frameTime();
  // A frame count wins over seconds. Seconds are rounded to whole frames, so 2 seconds at a frame
  // time of 0.02 is 100 frames; -1 means no limit.
  frames_ = o_.frames ? *o_.frames
            : o_.seconds
                ? static_cast<long>(std::llround(*o_.seconds / engine_.clock().frameTime()))
                : -1;
  return std::nullopt;
}

// Window units and drawable pixels can differ on a dense display, so input gets both sizes. Called
// from Open and again on each size change, to keep the band, the input mapping and the engine's
// screen size in step.
void Play::FollowWindowSize() {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_.sdl(), &ww, &wh);
  window_.PixelSize(pixel_w_, pixel_h_);
  band_ = ScreenBand::Fit(pixel_w_, pixel_h_);
  input_.SetSizes(ww, wh, pixel_w_, pixel_h_, band_);
  // Cameras and the interface read the screen size from the engine: the band's.
  engine_.settings().screenWidth = band_.width;
  engine_.settings().screenHeight = band_.height;
}

// Needs at least one line: the last one is the reason and goes into the title. A non-empty broken_
// is what stops the game, and nothing clears it.
void Play::ShowBroken(std::vector<std::string> lines) {
  broken_ = std::move(lines);
  const std::string title = "Valdrek - cannot play: " + broken_.back();
  SDL_SetWindowTitle(window_.sdl(), title.c_str());
}

bool Play::HandleEvents() {
  script_.PushDue(frame_, window_.sdl(), pixel_h_, window_per_pixel_);
  bool quit = false;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    // Input sees each event first, and one it claims goes no further. A quit does not end the
    // loop, so the queue is still drained.
    if (input_.Handle(e)) continue;
    if (e.type == SDL_QUIT) {
      quit = true;
    } else if (e.type == SDL_WINDOWEVENT) {
      HandleWindowEvent(e.window);
    }
  }
  if (o_.quit_requested && o_.quit_requested()) quit = true;
  return !quit;
}

void Play::HandleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      engine_.SendFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      engine_.SendFocus(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      // The flag pairs the notices: several of the events below can follow one minimise, but only
      // the first of them resumes the game.
      if (!minimised_) engine_.SendPause(true);
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
      if (minimised_) engine_.SendPause(false);
      minimised_ = false;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      FollowWindowSize();
      break;
    default:
      break;
  }
}

void Play::StepGame(double elapsed) {
  if (!broken_.empty() || minimised_) return;
  // Real time, within limits: a long stall (a drag of the window) is not played out.
  engine_.clock().set_frameTime(fixed_ ? fixed_frame_time_ : std::clamp(elapsed, 0.0, 0.1));
  engine_.Step();
  std::string why;
  // Asked straight after the step, so a failed load shows its message in this same frame's
  // drawing.
  if (o_.broken && o_.broken(why))
    ShowBroken({"A scene, level or template cannot be loaded:", why});
}

void Play::Draw() {
  const Uint64 r0 = SDL_GetPerformanceCounter();
  if (broken_.empty()) {
    renderer_->Render(engine_, band_, pixel_w_, pixel_h_);
  } else {
    renderer_->RenderMessage(broken_, pixel_w_, pixel_h_);
  }
  // Counted before the check so that frame_ equals frames_ on the last frame: with a limit of 3,
  // the third drawing raises it from 2 to 3. The screenshot precedes Present because the back
  // buffer's content is undefined after a swap.
  ++frame_;
  WriteScreenshotIfLast();
  window_.Present();
  render_seconds_ += SecondsSince(r0);
}

void Play::WriteScreenshotIfLast() {
  if (frame_ != frames_ || o_.screenshot.empty()) return;
  glFinish();
  std::string error;
  if (!WriteScreenshot(o_.screenshot, pixel_w_, pixel_h_, error)) {
    std::fprintf(stderr, "valdrek: %s\n", error.c_str());
    status_ = ExitStatus::CannotPlay;
  }
}

// At 60 frames a second with 6 ms spent, 10.67 ms remain and the delay is cut to 10, so rounding
// never lengthens the frame.
void Play::Pace(Uint64 frame_start) const {
  if (fixed_) return;
  const int rate = engine_.settings().targetFrameRate > 0 ? engine_.settings().targetFrameRate : 60;
  const double wait = 1.0 / rate - SecondsSince(frame_start);
  if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
}

FrontendResult Play::Run() {
  freq_ = SDL_GetPerformanceFrequency();
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 last = start;
  // The limit is tested first, so no events are handled after the last frame, and a limit of 0
  // draws nothing.
  while ((frames_ < 0 || frame_ < frames_) && HandleEvents()) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(now - last) / static_cast<double>(freq_);
    last = now;
    if (minimised_ && !fixed_) {
      // Paused: nothing plays until the window is back.
      SDL_WaitEventTimeout(nullptr, 100);
      continue;
    }
    StepGame(elapsed);
    Draw();
    Pace(now);
  }
  engine_.SendQuit();
  // The engine outlives this object, so it must drop its pointer to audio_ before that is
  // destroyed.
  engine_.Get<AudioService>().SetBackend(nullptr);
  FrontendResult result;
  result.frames = frame_;
  result.seconds = SecondsSince(start);
  result.render_seconds = render_seconds_;
  // A broken scene overrides the status even if everything else went well.
  result.status = broken_.empty() ? status_ : ExitStatus::CannotPlay;
  return result;
}

}  // namespace

FrontendResult RunFrontend(Engine& engine, const FrontendOptions& options) {
  Play play(engine, options);
  if (const std::optional<ExitStatus> failed = play.Open()) {
    FrontendResult result;
    result.status = *failed;
    return result;
  }
  return play.Run();
}

}  // namespace valdrek::frontend
