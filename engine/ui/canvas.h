#pragma once
// Canvas: the root of the interface. Its children are placed in screen pixels, origin at
// the bottom left, so a camera's screen point is a position under it.
//
// With a reference resolution the interface is laid out for that screen: the canvas
// scales its own transform by scaleFactor() (width and height ratios to the screen,
// blended logarithmically by matchWidthOrHeight: 0 width, 1 height), so its children's
// local positions and sizes are reference pixels while their world positions stay screen
// pixels.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace valdrek {

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  Vector2 referenceResolution{0, 0};  // zero: no scaling
  float matchWidthOrHeight = 0.5f;

  // Screen pixels per reference pixel for a screen of this size.
  float scaleFactor(int screen_width, int screen_height) const;
  // Follows the engine's screen size.
  void Awake() override { ApplyScale(); }
  void Update() override { ApplyScale(); }
  void ApplyScale();
};

}  // namespace valdrek
