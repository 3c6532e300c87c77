#pragma once
// EditorApplication: the play mode's pause, as developer aids ask for it. There is no
// editor: while paused, Engine::Step holds the whole frame (no time passes, no input is
// taken, no game code runs) until the host (the window, a test) clears the pause.
#include "engine/core/engine.h"

namespace valdrek {

struct EditorApplication {
  static bool isPaused() { return Engine::Current().settings().editorPaused; }
  static void set_isPaused(bool paused) { Engine::Current().settings().editorPaused = paused; }
};

}  // namespace valdrek
