#pragma once
// AimTurret: a turret that turns its object toward a target point, at `turnSpeed` degrees
// per second of game time (0: at once). Who aims it writes `target`.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class AimTurret : public Component {
 public:
  Vector3 target{0, 0, 0};
  float turnSpeed = 0;

  void SetTarget(Vector3 point) { target = point; }
  void Update() override;

  static void Reflect(TypeBuilder<AimTurret>& t);
};

}  // namespace valdrek
