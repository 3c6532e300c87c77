#pragma once
// Rotate360: an endless spin of its object about its own up axis, one turn per rotDuration
// seconds, started at its start step.
#include "engine/core/component.h"

namespace valdrek {

class Rotate360 : public Component {
 public:
  float rotDuration = 0;

  void Start() override;
};

}  // namespace valdrek
