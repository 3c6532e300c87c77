/*
 * Fits the game's band into a drawable, keeping the full height when it is too wide and the full
 * width when too tall.
 */
#include "app/frontend/screen_band.h"

#include <algorithm>
#include <cmath>

namespace valdrek::frontend {

ScreenBand ScreenBand::Fit(int drawable_width, int drawable_height) {
  ScreenBand band;
  band.width = std::max(drawable_width, 1);
  band.height = std::max(drawable_height, 1);
  const float aspect = static_cast<float>(band.width) / static_cast<float>(band.height);
  if (aspect > kWidest) {
    // 1600 x 1000 becomes 750 wide at x = 425.
    const int w =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(band.height) * kWidest)));
    band.x = (band.width - w) / 2;
    band.width = w;
  } else if (aspect < kNarrowest) {
    // 900 x 2400 becomes 2100 high at y = 150.
    const int h =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(band.width) / kNarrowest)));
    band.y = (band.height - h) / 2;
    band.height = h;
  }
  return band;
}

}  // namespace valdrek::frontend
