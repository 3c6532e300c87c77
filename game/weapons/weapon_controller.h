#pragma once
// WeaponController: fires a ship's weapon type from its sockets. Single-shot types repeat on
// an effect timer while a burst lasts, one socket after the other; the four continuous types
// hold one beam, bolt or flame per socket until the burst ends. Shots report their hits back
// through the impact handlers and ApplyDamage, which hands each hit to the ship's hit intake
// with the ship's index as the weapon index. The weapon table says what each type spawns,
// from which pools, at what rate and with which sounds.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/weapons/weapon_type.h"

namespace valdrek {

class DoDamage;
class GameObject;
class Ship;
class Transform;
class WeaponPool;
struct WeaponKind;

template <class T>
class TypeBuilder;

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

  static void Reflect(TypeBuilder<WeaponController>& t);
  void Start() override;

  void Fire();
  void Stop();
  void DespawnBeam();
  void ApplyDamage(Vector3 pos, Vector3 dir, GameObject* hitObject);

  // The impact of a shot of `type` at `pos`: the type's impact effect and hit sound.
  void Impact(WeaponType type, Vector3 pos);
  void VulcanImpact(Vector3 pos) { Impact(WeaponType::Vulcan, pos); }
  void SoloGunImpact(Vector3 pos) { Impact(WeaponType::SoloGun, pos); }
  void SniperImpact(Vector3 pos) { Impact(WeaponType::Sniper, pos); }
  void SeekerImpact(Vector3 pos) { Impact(WeaponType::Seeker, pos); }
  void RailgunImpact(Vector3 pos) { Impact(WeaponType::RailGun, pos); }
  void PlasmaGunImpact(Vector3 pos) { Impact(WeaponType::PlasmaGun, pos); }
  void LaserImpulseImpact(Vector3 pos) { Impact(WeaponType::LaserImpulse, pos); }

 private:
  // One shot of a repeating type from the current socket; also the repeat timer's callback.
  void Shoot(const WeaponKind& kind);
  // One clone per socket of a continuous type, and its opening and loop sounds.
  void StartContinuous(const WeaponKind& kind);
  void AdvanceSocket();
  void ReturnBeams();
};

}  // namespace valdrek
