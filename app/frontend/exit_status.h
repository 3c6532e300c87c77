#pragma once
// The program's exit statuses, in a window or headless.
namespace valdrek {

enum class ExitStatus : int {
  Played = 0,
  // A scene, level or template could not be played, or a file could not be written.
  CannotPlay = 1,
  // Arguments (or scripted events) that were refused.
  BadArguments = 2,
  // No display for a window (one line says to use --headless).
  NoDisplay = 3,
};

inline int ToInt(ExitStatus status) {
  return static_cast<int>(status);
}

}  // namespace valdrek
