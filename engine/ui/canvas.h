#pragma once
// Canvas: the root of the interface. Its children are placed in screen pixels, origin at
// the bottom left, so a camera's screen point is a position under it.
//
// With a reference resolution the interface is laid out for that screen: the canvas
// scales its own transform by scaleFactor() and centres the scaled reference screen on the
// real one, so its children's local positions and sizes are reference pixels while their
// world positions stay screen pixels. The factor comes from the width and height ratios of
// the screen to the reference: blended logarithmically by matchWidthOrHeight (0 width,
// 1 height), or the smaller of the two with Expand (the whole interface stays on screen),
// or the larger with Shrink.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace valdrek {

template <class T>
class TypeBuilder;

enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  Vector2 referenceResolution{0, 0};  // zero: no scaling
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;

  // Screen pixels per reference pixel for a screen of this size.
  float scaleFactor(int screen_width, int screen_height) const;
  // Follows the engine's screen size.
  void Awake() override { ApplyScale(); }
  void Update() override { ApplyScale(); }
  void ApplyScale();

  static void Reflect(TypeBuilder<Canvas>& t);
};

}  // namespace valdrek
