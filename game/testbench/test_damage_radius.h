#pragma once
// TestDamageRadius: the probe carving bench. A ray along the object's forward axis finds
// a surface point every frame; the designers' fire() carves there along the surface
// normal with a weapon's radius and depth at the bench's weapon level.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics.h"
#include "game/testbench/bench_fault.h"

namespace valdrek {

class Setup;
class WeaponData;
template <class T>
class TypeBuilder;

class TestDamageRadius : public Component {
 public:
  int layerMask = Physics::kAllLayers;
  float rayLength = 0;
  Ref<Setup> meshGenerator;
  Ref<WeaponData> weaponData;
  int weaponLevel = 0;
  bool isHit = false;
  // The latest hit; kept when the probe misses.
  Vector3 hitPos{0, 0, 0};
  Vector3 hitDir{0, 0, 0};
  // Radius and depth of the latest carve.
  float weaponDamageRange = 0;
  float weaponDepthRange = 0;

  void Update() override;
  // Designer button: carves at the latest probe hit; nothing without one.
  void fire();
  // Designer button.
  void addLevel() { ++weaponLevel; }

  static void Reflect(TypeBuilder<TestDamageRadius>& t);

 private:
  BenchFault fault_;
};

}  // namespace valdrek
