#pragma once
// DelayTween: an empty tween used as a timer; only its callbacks matter.
#include "engine/tween/tween.h"

namespace valdrek {

class DelayTween : public Tween {
 public:
  explicit DelayTween(float duration) : Tween(duration, nullptr) {}

 protected:
  void Apply(float /*eased*/, int /*increments*/) override {}
};

}  // namespace valdrek
