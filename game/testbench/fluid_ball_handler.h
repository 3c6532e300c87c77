#pragma once
// FluidBallHandler: one ball of the fluid-ball demo. It keeps its point charge at its
// position and is destroyed when its trigger meets the object named "Floor".
#include "engine/core/component.h"
#include "game/testbench/point_charge.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class FluidBallHandler : public Component {
 public:
  float charge = 1;

  void Start() override { Refresh(); }
  void Update() override { Refresh(); }
  void OnTriggerEnter(Collider& other) override;

  const PointCharge& pointCharge() const { return pointCharge_; }

  static void Reflect(TypeBuilder<FluidBallHandler>& t);

 private:
  void Refresh();

  PointCharge pointCharge_;
};

}  // namespace valdrek
