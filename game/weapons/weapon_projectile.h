#pragma once
// WeaponProjectile: a pooled flying shot. It flies straight at a constant speed and casts a
// ray ahead of itself every frame; the frame after the ray hits, its controller places the
// impact and takes the hit, and the shot returns to its pool (at once, or after its delayed
// particle effects had time to fade).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/raycast_hit.h"
#include "game/weapons/weapon_type.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class ParticleSystem;
class Transform;
class WeaponController;

class WeaponProjectile : public Component {
 public:
  WeaponType fxType = WeaponType::Vulcan;
  int layerMask = 0;
  float lifeTime = 5;
  float despawnDelay = 0;
  float velocity = 300;
  float RaycastAdvance = 2;
  bool DelayDespawn = false;
  std::vector<Ref<ParticleSystem>> delayedParticles;
  std::vector<Ref<ParticleSystem>> particles;
  Ref<Transform> transform_;  // "transform": the shot's own transform
  RaycastHit hitPoint;
  bool isHit = false;
  bool isFXSpawned = false;
  float timer = 0;
  float fxOffset = 0;
  Ref<WeaponController> weaponController;
  bool hasLaunched = false;

  static void Reflect(TypeBuilder<WeaponProjectile>& t);
  void LaunchProjectile(WeaponController& _weaponController);
  void SetOffset(float offset) { fxOffset = offset; }

  void Awake() override;
  void OnSpawn() override;
  void Update() override;

 private:
  void Delay();
  void OnProjectileDestroy();

  // The struck object, held weakly: it may be gone by the impact frame.
  Ref<GameObject> struck_;
};

}  // namespace valdrek
