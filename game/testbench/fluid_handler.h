#pragma once
// FluidHandler: the fluid-ball demo's launcher. From a second after its start step it
// launches a ball every 0.3 s, near a launch point and at a launch velocity.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/testbench/bench_fault.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class FluidHandler : public Component {
 public:
  // A ball template with a rigid body.
  Ref<GameObject> fluidBall;
  Vector3 fluidBallLaunchPosition{0, 0, 0};
  Vector3 fluidBallLaunchVelocity{0, 0, 0};

  void Start() override;
  // Run by name from the repeating call.
  void LaunchFluidBall();

  static void Reflect(TypeBuilder<FluidHandler>& t);

 private:
  BenchFault fault_;
};

}  // namespace valdrek
