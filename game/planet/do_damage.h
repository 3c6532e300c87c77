#pragma once
// DoDamage: the hit intake. The layer of the object hit decides the effect: a planet piece
// is knocked off, the planet body loses health; a hit may also carve the surface.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/planet/i_damageable.h"

namespace valdrek {

class DoDamage : public Component, public IDamageable {
 public:
  // Virtual so that a hit can be watched on its way in.
  virtual void HitDamage(Vector3 hitPoint, Vector3 direction, int weaponIndex,
                         GameObject& hitObject, bool marchCube);

  float weaponDamageRange() const override { return damage_range_; }
  void set_weaponDamageRange(float v) override { damage_range_ = v; }
  float weaponDepthRange() const override { return depth_range_; }
  void set_weaponDepthRange(float v) override { depth_range_ = v; }
  Vector3 ImpactDirection() const override { return impact_direction_; }
  void set_ImpactDirection(Vector3 v) override { impact_direction_ = v; }
  Vector3 HitPoint() const override { return hit_point_; }
  void set_HitPoint(Vector3 v) override { hit_point_ = v; }

 private:
  float damage_range_ = 0;
  float depth_range_ = 0;
  Vector3 impact_direction_{0, 0, 0};
  Vector3 hit_point_{0, 0, 0};
};

}  // namespace valdrek
