#pragma once
// WeaponAudioManager: plays every weapon sound as a pooled audio object. Shot and hit sounds
// are thinned out by two cooldown clocks shared by every ship (one for shots, one for hits)
// and muted by canPlay; the continuous weapons' opening, loop and closing sounds are not.
// Which clip, cooldown and voice serve a weapon type is the weapon table's to say.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/class_instance.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/weapons/weapon_type.h"
#include "game/weapons/weapon_voice.h"

namespace valdrek {

class TemplatePool;
class Transform;
class WeaponAudioObject;

template <class T>
class TypeBuilder;

class WeaponAudioManager : public Component {
 public:
  static constexpr ClassInstance<WeaponAudioManager> instance{};

  float timer_01 = 0;  // shot cooldown clock
  float timer_02 = 0;  // hit cooldown clock

  // "Vulcan"
  std::vector<Ref<AudioClip>> vulcanHit;
  Ref<AudioClip> vulcanShot;
  float vulcanDelay = 0;
  float vulcanHitDelay = 0;
  WeaponVoice vulcanShotVoice;
  WeaponVoice vulcanHitVoice;
  // "Solo gun"
  std::vector<Ref<AudioClip>> soloGunHit;
  Ref<AudioClip> soloGunShot;
  float soloGunDelay = 0;
  float soloGunHitDelay = 0;
  WeaponVoice soloGunShotVoice;
  WeaponVoice soloGunHitVoice;
  // "Sniper"
  std::vector<Ref<AudioClip>> sniperHit;
  Ref<AudioClip> sniperShot;
  float sniperDelay = 0;
  float sniperHitDelay = 0;
  WeaponVoice sniperShotVoice;
  WeaponVoice sniperHitVoice;
  // "Shot gun"
  std::vector<Ref<AudioClip>> shotGunHit;
  Ref<AudioClip> shotGunShot;
  float shotGunDelay = 0;
  float shotGunHitDelay = 0;
  WeaponVoice shotGunShotVoice;
  WeaponVoice shotGunHitVoice;
  // "Seeker"
  std::vector<Ref<AudioClip>> seekerHit;
  Ref<AudioClip> seekerShot;
  float seekerDelay = 0;
  float seekerHitDelay = 0;
  WeaponVoice seekerShotVoice;
  WeaponVoice seekerHitVoice;
  // "Rail gun"
  std::vector<Ref<AudioClip>> railgunHit;
  Ref<AudioClip> railgunShot;
  float railgunDelay = 0;
  float railgunHitDelay = 0;
  WeaponVoice railgunShotVoice;
  WeaponVoice railgunHitVoice;
  // "Plasma gun"
  std::vector<Ref<AudioClip>> plasmagunHit;
  Ref<AudioClip> plasmagunShot;
  float plasmagunDelay = 0;
  float plasmagunHitDelay = 0;
  WeaponVoice plasmagunShotVoice;
  WeaponVoice plasmagunHitVoice;
  // "Plasma beam"
  Ref<AudioClip> plasmabeamOpen;
  Ref<AudioClip> plasmabeamLoop;
  Ref<AudioClip> plasmabeamClose;
  // "Plasma beam heavy"
  Ref<AudioClip> plasmabeamHeavyOpen;
  Ref<AudioClip> plasmabeamHeavyLoop;
  Ref<AudioClip> plasmabeamHeavyClose;
  // "Lightning gun"
  Ref<AudioClip> lightningGunOpen;
  Ref<AudioClip> lightningGunLoop;
  Ref<AudioClip> lightningGunClose;
  // "Flame gun"
  Ref<AudioClip> flameGunOpen;
  Ref<AudioClip> flameGunLoop;
  Ref<AudioClip> flameGunClose;
  // "Laser impulse"
  std::vector<Ref<AudioClip>> laserImpulseHit;
  Ref<AudioClip> laserImpulseShot;
  float laserImpulseDelay = 0;
  float laserImpulseHitDelay = 0;
  WeaponVoice laserImpulseShotVoice;
  WeaponVoice laserImpulseHitVoice;
  // The opening, loop and closing voices of every continuous weapon.
  WeaponVoice openVoice;
  WeaponVoice loopVoice;
  WeaponVoice closeVoice;

  Ref<TemplatePool> AudioObject;
  bool canPlay = false;

  static void Reflect(TypeBuilder<WeaponAudioManager>& t);
  void Awake() override;
  void Update() override;

  // The sounds of a weapon type, each at world position `pos`. Shot and hit are for the
  // repeating types, loop and close for the continuous ones; loopParent is not used (the
  // loop stays under the manager like every sound), loopT owns the loop.
  void Shot(WeaponType type, Vector3 pos);
  void Hit(WeaponType type, Vector3 pos);
  void Loop(WeaponType type, Vector3 pos, Transform* loopParent, Transform* loopT);
  void Close(WeaponType type, Vector3 pos);

  // The same by the names the weapons call them.
  void VulcanShot(Vector3 pos) { Shot(WeaponType::Vulcan, pos); }
  void VulcanHit(Vector3 pos) { Hit(WeaponType::Vulcan, pos); }
  void SoloGunShot(Vector3 pos) { Shot(WeaponType::SoloGun, pos); }
  void SoloGunHit(Vector3 pos) { Hit(WeaponType::SoloGun, pos); }
  void SniperShot(Vector3 pos) { Shot(WeaponType::Sniper, pos); }
  void SniperHit(Vector3 pos) { Hit(WeaponType::Sniper, pos); }
  void ShotGunShot(Vector3 pos) { Shot(WeaponType::ShotGun, pos); }
  void ShotGunHit(Vector3 pos) { Hit(WeaponType::ShotGun, pos); }
  void SeekerShot(Vector3 pos) { Shot(WeaponType::Seeker, pos); }
  void SeekerHit(Vector3 pos) { Hit(WeaponType::Seeker, pos); }
  void RailGunShot(Vector3 pos) { Shot(WeaponType::RailGun, pos); }
  void RailGunHit(Vector3 pos) { Hit(WeaponType::RailGun, pos); }
  void PlasmaGunShot(Vector3 pos) { Shot(WeaponType::PlasmaGun, pos); }
  void PlasmaGunHit(Vector3 pos) { Hit(WeaponType::PlasmaGun, pos); }
  void LaserImpulseShot(Vector3 pos) { Shot(WeaponType::LaserImpulse, pos); }
  void LaserImpulseHit(Vector3 pos) { Hit(WeaponType::LaserImpulse, pos); }
  void PlasmaBeamLoop(Vector3 pos, Transform* loopParent, Transform* loopT) {
    Loop(WeaponType::PlasmaBeam, pos, loopParent, loopT);
  }
  void PlasmaBeamHeavyLoop(Vector3 pos, Transform* loopParent, Transform* loopT) {
    Loop(WeaponType::PlasmaBeamHeavy, pos, loopParent, loopT);
  }
  void LightningGunLoop(Vector3 pos, Transform* loopParent, Transform* loopT) {
    Loop(WeaponType::LightningGun, pos, loopParent, loopT);
  }
  void FlameGunLoop(Vector3 pos, Transform* loopParent, Transform* loopT) {
    Loop(WeaponType::FlameRed, pos, loopParent, loopT);
  }
  void PlasmaBeamClose(Vector3 pos) { Close(WeaponType::PlasmaBeam, pos); }
  void PlasmaBeamHeavyClose(Vector3 pos) { Close(WeaponType::PlasmaBeamHeavy, pos); }
  void LightningGunClose(Vector3 pos) { Close(WeaponType::LightningGun, pos); }
  void FlameGunClose(Vector3 pos) { Close(WeaponType::FlameRed, pos); }

 private:
  // Takes an audio object at `pos` (under this manager); null when the pool or its template
  // cannot play.
  WeaponAudioObject* Take(Vector3 pos);
  // Sets the object's source up and plays; pitch is drawn before volume.
  void PlayOn(WeaponAudioObject& object, AudioClip* clip, const WeaponVoice& voice, bool loop);
};

}  // namespace valdrek
