#pragma once
// The windowed game: an SDL2 window with an OpenGL 3.3 core context in which the engine's
// frames are played and drawn, with sound, input and the application events of a phone
// (focus, pause on minimise, quit on close). The game is drawn in the window's band (see
// screen_band.h), which follows the window when it is resized.
//
// In real time the loop runs at the target frame rate (60 when the game sets none) and
// each frame advances the game by the time that passed. With a number of frames or
// seconds it plays those at the engine's fixed frame time as fast as it can (screenshots
// and tests see the same frames every run), then sends the quit notice.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/frontend/exit_status.h"
#include "engine/core/engine.h"

namespace valdrek::frontend {

struct FrontendOptions {
  int width = 540;
  int height = 960;
  std::optional<long> frames;
  std::optional<double> seconds;
  std::filesystem::path screenshot;  // empty: none
  std::filesystem::path content_root;
  // Why the first scene could not be loaded; the window shows it and plays nothing.
  std::string load_error;
  // Reports whether a scene, level or template failed to load since the last call.
  std::function<bool(std::string& why)> broken;
  // Asked every frame: true ends the play as closing the window does (a quit signal).
  std::function<bool()> quit_requested;
};

struct FrontendResult {
  ExitStatus status = ExitStatus::Played;
  long frames = 0;
  double seconds = 0;  // wall-clock time of the frames
  double render_seconds = 0;
};

// Opens the window and plays. Without a display (or OpenGL 3.3) it prints one line saying
// to use --headless and returns NoDisplay.
FrontendResult RunFrontend(Engine& engine, const FrontendOptions& options);

}  // namespace valdrek::frontend
