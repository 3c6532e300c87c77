#pragma once
// WeaponController: fires a ship's weapon type from its sockets. Single-shot types repeat on
// an effect timer while a burst lasts, one socket after the other; the four continuous types
// hold one beam, bolt or flame per socket until the burst ends. Shots report their hits back
// through the impact handlers and ApplyDamage, which hands each hit to the ship's hit intake
// with the ship's index as the weapon index.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/weapons/weapon_type.h"

namespace valdrek {

class DoDamage;
class GameObject;
class Ship;
class TemplatePool;
class Transform;
class WeaponAudioManager;
class WeaponPool;

class WeaponController : public Component {
 public:
  int curSocket = 0;
  int timerID = -1;
  std::vector<Ref<Transform>> TurretSocket;
  WeaponType DefaultFXType = WeaponType::Vulcan;
  std::vector<Ref<Transform>> SpawnedbeamT;
  Ref<DoDamage> doDamage;
  Ref<Ship> ship;
  // Body-hit latch: set once a beam, bolt or flame has damaged the planet body.
  bool hasDamagedFlame = false;

  // The scene's weapon pool, shared by every controller of the current engine; each
  // controller's start step takes it from WeaponPool::Instance.
  static WeaponPool* weaponPool();
  static void set_weaponPool(WeaponPool* pool);

  void Start() override;

  void Fire();
  void Stop();
  void DespawnBeam();
  void ApplyDamage(Vector3 pos, Vector3 dir, GameObject* hitObject);

  void VulcanImpact(Vector3 pos);
  void SoloGunImpact(Vector3 pos);
  void SniperImpact(Vector3 pos);
  void SeekerImpact(Vector3 pos);
  void RailgunImpact(Vector3 pos);
  void PlasmaGunImpact(Vector3 pos);
  void LaserImpulseImpact(Vector3 pos);

 private:
  enum class ShotKind { Projectile, Beam, ShotGun };
  struct ShotStep;
  struct ContinuousStep;

  // Shot steps, also the repeat timer's callbacks.
  void Vulcan();
  void SoloGun();
  void Sniper();
  void ShotGun();
  void Seeker();
  void RailGun();
  void PlasmaGun();
  void LaserImpulse();
  // Continuous starts.
  void PlasmaBeam();
  void PlasmaBeamHeavy();
  void LightningGun();
  void FlameRed();
  void AdvanceSocket();

  void Shoot(const ShotStep& step);
  void StartContinuous(const ContinuousStep& step);
  void Impact(Ref<TemplatePool> WeaponPool::*pool, void (WeaponAudioManager::*hit)(Vector3),
              Vector3 pos);
  // The shot step of a repeating type, or null for the continuous ones.
  void (WeaponController::*ShotStepOf(WeaponType type))();
  float RateOf(WeaponType type) const;
  void ReturnBeams();
};

}  // namespace valdrek
