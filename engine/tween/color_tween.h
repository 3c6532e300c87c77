#pragma once
// ColorTween: changes the colour of an interface element (Text, Image): all four
// channels, or the alpha only (a fade).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace valdrek {

class ColorTween : public Tween {
 public:
  // `color` is the colour field of `owner`, which the tween animates and is found by.
  ColorTween(Component& owner, Color& color, Color to, float duration, bool alpha_only);

 protected:
  void Begin() override;
  void Apply(float eased, int increments) override;

 private:
  Color* color_;
  Color to_;
  bool alpha_only_;
  Color start_;
  Color end_;
};

}  // namespace valdrek
