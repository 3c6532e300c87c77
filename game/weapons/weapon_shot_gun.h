#pragma once
// WeaponShotGun: a pooled shotgun burst, a particle system spawned at the socket whose
// pellets play the hit sound and damage the planet on every collision.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/particles/particle_collision_event.h"

namespace valdrek {

class ParticleSystem;
class WeaponController;

class WeaponShotGun : public Component {
 public:
  std::vector<ParticleCollisionEvent> _collisionEvents;
  Ref<ParticleSystem> _ps;
  Ref<WeaponController> weaponController;

  void LaunchProjectile(WeaponController& _weaponController);

  void Start() override;
  void OnParticleCollision(GameObject& other) override;
};

}  // namespace valdrek
