#pragma once
// WeaponFlameThrower: a pooled flame held at a socket for a burst. Its light fades in when it
// is spawned; its particles that strike the planet damage it, a piece on every collision and
// the body once until the controller's body-hit latch is cleared.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/particles/particle_collision_event.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class Light;
class ParticleSystem;
class WeaponController;

class WeaponFlameThrower : public Component {
 public:
  Ref<Light> pLight;
  Ref<ParticleSystem> heat;
  int lightState = 0;
  bool despawn = false;
  Ref<ParticleSystem> ps;
  Ref<WeaponController> weaponController;
  bool hasLaunched = false;
  std::vector<ParticleCollisionEvent> _collisionEvents;

  static void Reflect(TypeBuilder<WeaponFlameThrower>& t);
  void LaunchProjectile(WeaponController& _weaponController);
  void DoDespawn();

  void Start() override;
  void OnSpawn() override;
  void OnDespawn() override;
  void Update() override;
  void OnParticleCollision(GameObject& other) override;
};

}  // namespace valdrek
