#pragma once
// Missile: a pooled homing missile. It turns toward its target marker with intercept
// prediction and flies forward at a fixed speed; it goes off on contact with its collision
// layers, within its detonation distance of the marker, or at the end of its lifetime. Only
// a contact damages; every going off pays the income of its weapon index.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class DoDamage;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class PoolManager;
class Transform;

class Missile : public Component {
 public:
  int collisionMask = 0;
  float detonationDistance = 0;  // squared world units
  float lifeTime = 5;
  float despawnDelay = 0;
  float velocity = 300;
  float alignSpeed = 1;
  float RaycastAdvance = 2;  // nothing reads it
  bool DelayDespawn = false;
  std::vector<Ref<ParticleSystem>> delayedParticles;
  std::vector<Ref<ParticleSystem>> particles;
  Ref<Transform> transform_;  // "transform": its own transform, taken when it wakes
  bool isHit = false;
  bool isFXSpawned = false;
  float timer = 0;
  Vector3 targetLastPos{0, 0, 0};
  Vector3 step{0, 0, 0};
  Ref<MeshRenderer> meshRenderer;
  Ref<PoolManager> poolManager;
  Ref<Transform> target;
  Ref<DoDamage> doDamage;
  Ref<Transform> hitPointT;
  int weaponIndex = 0;
  Ref<GameObject> hitObject;

  static void Reflect(TypeBuilder<Missile>& t);
  void Awake() override;
  void Start() override;
  void OnSpawn() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  void launchMissile(Transform& _target);
  void OnHit();
  void hit_doDamage();
  void OnMissileDestroy();
  void Delay();

  // The marker's velocity as last estimated (kept over frames of no duration).
  Vector3 targetVelocityEstimate() const { return target_velocity_; }

 private:
  Vector3 target_velocity_{0, 0, 0};
};

}  // namespace valdrek
