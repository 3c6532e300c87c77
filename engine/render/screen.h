#pragma once
// Screen: the size in pixels of what the game is drawn into. The window sets it when it opens;
// headless, it stays the fixed portrait size of the engine settings (1080 x 1920).
#include "engine/core/engine.h"

namespace valdrek {

struct Screen {
  static int width() { return Engine::Current().settings().screenWidth; }
  static int height() { return Engine::Current().settings().screenHeight; }
};

}  // namespace valdrek
