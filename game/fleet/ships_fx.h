#pragma once
// ShipsFX: on every ship, beside Ship: its launch particles, the scale it takes in orbit and
// the switch that starts its fire once it is in orbit.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace valdrek {

class ParticleSystem;
class WeaponFire;
template <class T>
class TypeBuilder;

class ShipsFX : public Component {
 public:
  // The template's local scale, taken when the ship wakes.
  Vector3 originalScale{1, 1, 1};
  Vector3 orbitScale{1, 1, 1};
  std::vector<Ref<ParticleSystem>> launchParticleSystems;
  Ref<WeaponFire> weaponFire;

  void Awake() override;
  void SetToOriginalScale();
  void toggleParticles(bool toggle);
  void launchedShip();
  // Particles off, automatic fire on: ships fire only from orbit.
  void shipInOrbit();

  static void Reflect(TypeBuilder<ShipsFX>& t);
};

}  // namespace valdrek
