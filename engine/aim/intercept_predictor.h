#pragma once
// InterceptPredictor: where to aim a projectile of a given speed so that it meets a target
// moving at a steady velocity.
#include "engine/core/math.h"

namespace valdrek {

struct InterceptPredictor {
  // The target's velocity taken as (target - targetLastPosition) / the frame time, and the
  // target advanced by it for the intercept time. On a frame of no duration (time scale 0)
  // nothing can be estimated and the target position itself is returned.
  static Vector3 PredictAimPoint(Vector3 shooter, Vector3 target, Vector3 targetLastPosition,
                                 float projectileSpeed);
  // The same with the target's velocity already known.
  static Vector3 PredictAimPointWithVelocity(Vector3 shooter, Vector3 target,
                                             Vector3 targetVelocity, float projectileSpeed);
  // The earliest positive time at which a projectile of `speed` from `shooter` meets the
  // target; negative when there is none.
  static float InterceptTime(Vector3 shooter, Vector3 target, Vector3 targetVelocity, float speed);
};

}  // namespace valdrek
