#pragma once
// FloatTween: a virtual tween of a number that belongs to no object; every step hands
// the value to a callback (which may be empty, for a plain timer).
#include <functional>

#include "engine/tween/tween.h"

namespace valdrek {

class FloatTween : public Tween {
 public:
  FloatTween(float from, float to, float duration, std::function<void(float)> on_value);

 protected:
  void Apply(float eased, int increments) override;

 private:
  float from_;
  float to_;
  std::function<void(float)> on_value_;
};

}  // namespace valdrek
