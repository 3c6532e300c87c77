#pragma once
// IDamageable: the parameters of the last carve, read back by the carve chain.
#include "engine/core/math.h"

namespace valdrek {

class IDamageable {
 public:
  virtual ~IDamageable() = default;
  virtual float weaponDamageRange() const = 0;
  virtual void set_weaponDamageRange(float value) = 0;
  virtual float weaponDepthRange() const = 0;
  virtual void set_weaponDepthRange(float value) = 0;
  virtual Vector3 ImpactDirection() const = 0;
  virtual void set_ImpactDirection(Vector3 value) = 0;
  virtual Vector3 HitPoint() const = 0;
  virtual void set_HitPoint(Vector3 value) = 0;
};

}  // namespace valdrek
