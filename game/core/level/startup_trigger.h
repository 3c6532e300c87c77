#pragma once
// StartupTrigger: raises onReady at its start step. The start scene binds the move to the
// game scene to it while no publisher SDK layer raises its ready event.
#include "engine/core/bound_event.h"
#include "engine/core/component.h"

namespace valdrek {

class StartupTrigger : public Component {
 public:
  BoundEvent onReady;
  void Start() override { onReady.Invoke(); }
};

}  // namespace valdrek
