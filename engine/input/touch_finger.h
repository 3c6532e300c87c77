#pragma once
// TouchFinger: one finger on the screen as the finger events report it. Positions are
// screen pixels with the origin at the bottom left, as every screen position in the engine.
#include "engine/core/math.h"

namespace valdrek {

struct TouchFinger {
  // The platform's id of the finger; -1 for a tap queued without a finger behind it.
  int index = 0;
  Vector2 screenPosition{0, 0};
  Vector2 lastScreenPosition{0, 0};   // in the previous frame
  Vector2 startScreenPosition{0, 0};  // where it touched down
  float age = 0;                      // seconds of real time since it touched down
  bool down = false;                  // touched down in this frame
  bool up = false;                    // lifted in this frame

  Vector2 screenDelta() const { return screenPosition - lastScreenPosition; }
};

}  // namespace valdrek
