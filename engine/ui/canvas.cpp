/*
 * Fits a canvas laid out for a reference screen onto the real one. ApplyScale() runs at Awake()
 * and on every Update(), gets one factor from scaleFactor() and writes it to the canvas's own
 * transform. While a reference resolution is set, other changes to that local scale or position
 * last only until the next update.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/content/registration.h"
#include "engine/core/engine.h"

namespace valdrek {

float Canvas::scaleFactor(int screen_width, int screen_height) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen_width <= 0 ||
      screen_height <= 0) {
    return 1.0f;
  }
  const float w = std::log2(static_cast<float>(screen_width) / referenceResolution.x);
  const float h = std::log2(static_cast<float>(screen_height) / referenceResolution.y);
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::exp2(std::min(w, h));
    case ScreenMatchMode::Shrink:
      return std::exp2(std::max(w, h));
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending logarithms lets opposite ratios cancel: double width and half height give w = 1, h =
  // -1 and, at match 0.5, a factor of 1, where averaging 2 and 0.5 gives 1.25.
  return std::exp2(w + (h - w) * match);
}

void Canvas::ApplyScale() {
  // scaleFactor() would answer 1 here, and a zero reference would still shift the canvas to
  // mid-screen.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return;
  const EngineSettings& s = Engine::Current().settings();
  const float f = scaleFactor(s.screenWidth, s.screenHeight);
  transform().set_localScale({f, f, f});
  // The scaled reference screen sits in the middle of the real one.
  transform().set_localPosition(
      {(static_cast<float>(s.screenWidth) - referenceResolution.x * f) * 0.5f,
       (static_cast<float>(s.screenHeight) - referenceResolution.y * f) * 0.5f, 0.0f});
}

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  t.Field("sortingOrder", &Canvas::sortingOrder)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("screenMatchMode", &Canvas::screenMatchMode)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

}  // namespace valdrek
