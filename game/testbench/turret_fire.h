#pragma once
// TurretFire: the firing bench. The primary mouse button fires a set of ship weapons and
// its release stops them; wherever a finger (or the held mouse) points, the kit turrets,
// one per weapon, turn toward the point hit.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/touch_finger.h"
#include "engine/physics/raycast_hit.h"
#include "game/testbench/bench_fault.h"

namespace valdrek {

class AimTurret;
class Camera;
class WeaponFire;
template <class T>
class TypeBuilder;

class TurretFire : public Component {
 public:
  // Its first entries are aimed, one per weapon: it must hold at least as many as weaponFire.
  std::vector<Ref<AimTurret>> turret;
  std::vector<Ref<WeaponFire>> weaponFire;
  Ref<Camera> cam;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override { CheckForFire(); }

  // A press fires the weapons whose objects are active, a release stops them all.
  void CheckForFire();
  void OnFingerUpdate(const TouchFinger& finger);

  bool firing() const { return isFiring; }

  static void Reflect(TypeBuilder<TurretFire>& t);

 private:
  // False, with the bench's one error line, when there are fewer turrets than weapons.
  bool Wired();

  bool isFiring = false;
  RaycastHit hitInfo;
  int listener_ = 0;
  BenchFault fault_;
};

}  // namespace valdrek
