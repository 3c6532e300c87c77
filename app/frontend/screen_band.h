#pragma once
// ScreenBand: the part of the window the game is drawn in. The game is laid out for portrait
// phone screens: from 9:21 to 3:4 (width to height) it fills the window; a window outside that
// range shows it in a centred band of the nearest of those shapes, with plain bars beside it
// (or above and below), and input is mapped into the band.
#include "engine/core/math.h"

namespace valdrek::frontend {

struct ScreenBand {
  static constexpr float kNarrowest = 9.0f / 21.0f;
  static constexpr float kWidest = 3.0f / 4.0f;

  // In drawable pixels, origin at the bottom left.
  int x = 0, y = 0, width = 1, height = 1;

  // The band of a drawable of this size.
  static ScreenBand Fit(int drawable_width, int drawable_height);
  // A drawable point (pixels, y up) in band pixels.
  Vector2 ToBand(Vector2 drawable_point) const {
    return {drawable_point.x - static_cast<float>(x), drawable_point.y - static_cast<float>(y)};
  }
  // Whether a point in band pixels lies in the band (not on a bar).
  bool Contains(Vector2 band_point) const {
    return band_point.x >= 0 && band_point.y >= 0 && band_point.x <= static_cast<float>(width) &&
           band_point.y <= static_cast<float>(height);
  }
};

}  // namespace valdrek::frontend
