#pragma once
// WeaponAudioManager: plays every weapon sound as a pooled audio object. Shot and hit sounds
// are thinned out by two cooldown clocks shared by every ship (one for shots, one for hits)
// and muted by canPlay; the continuous weapons' opening, loop and closing sounds are not.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/class_instance.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace valdrek {

class TemplatePool;
class Transform;
class WeaponAudioObject;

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
  // "Solo gun"
  std::vector<Ref<AudioClip>> soloGunHit;
  Ref<AudioClip> soloGunShot;
  float soloGunDelay = 0;
  float soloGunHitDelay = 0;
  // "Sniper"
  std::vector<Ref<AudioClip>> sniperHit;
  Ref<AudioClip> sniperShot;
  float sniperDelay = 0;
  float sniperHitDelay = 0;
  // "Shot gun"
  std::vector<Ref<AudioClip>> shotGunHit;
  Ref<AudioClip> shotGunShot;
  float shotGunDelay = 0;
  float shotGunHitDelay = 0;
  // "Seeker"
  std::vector<Ref<AudioClip>> seekerHit;
  Ref<AudioClip> seekerShot;
  float seekerDelay = 0;
  float seekerHitDelay = 0;
  // "Rail gun"
  std::vector<Ref<AudioClip>> railgunHit;
  Ref<AudioClip> railgunShot;
  float railgunDelay = 0;
  float railgunHitDelay = 0;
  // "Plasma gun"
  std::vector<Ref<AudioClip>> plasmagunHit;
  Ref<AudioClip> plasmagunShot;
  float plasmagunDelay = 0;
  float plasmagunHitDelay = 0;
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

  Ref<TemplatePool> AudioObject;
  bool canPlay = false;

  void Awake() override;
  void Update() override;

  void VulcanShot(Vector3 pos);
  void VulcanHit(Vector3 pos);
  void SoloGunShot(Vector3 pos);
  void SoloGunHit(Vector3 pos);
  void SniperShot(Vector3 pos);
  void SniperHit(Vector3 pos);
  void ShotGunShot(Vector3 pos);
  void ShotGunHit(Vector3 pos);
  void SeekerShot(Vector3 pos);
  void SeekerHit(Vector3 pos);
  void RailGunShot(Vector3 pos);
  void RailGunHit(Vector3 pos);
  void PlasmaGunShot(Vector3 pos);
  void PlasmaGunHit(Vector3 pos);
  void LaserImpulseShot(Vector3 pos);
  void LaserImpulseHit(Vector3 pos);

  // loopParent is not used: the loop stays under the manager like every sound.
  void PlasmaBeamLoop(Vector3 pos, Transform* loopParent, Transform* loopT);
  void PlasmaBeamHeavyLoop(Vector3 pos, Transform* loopParent, Transform* loopT);
  void LightningGunLoop(Vector3 pos, Transform* loopParent, Transform* loopT);
  void FlameGunLoop(Vector3 pos, Transform* loopParent, Transform* loopT);
  void PlasmaBeamClose(Vector3 pos);
  void PlasmaBeamHeavyClose(Vector3 pos);
  void LightningGunClose(Vector3 pos);
  void FlameGunClose(Vector3 pos);

 private:
  struct Voice {
    AudioClip* clip;
    float pitchFrom;
    float volumeFrom;
    float minDistance;
    bool loop;
  };
  void Shot(Vector3 pos, AudioClip* clip, float delay, float pitchFrom, float volumeFrom,
            float minDistance);
  void Hit(Vector3 pos, const std::vector<Ref<AudioClip>>& clips, float delay, float pitchFrom,
           float volumeFrom, float minDistance);
  void OpenAndLoop(Vector3 pos, AudioClip* open, AudioClip* loop, Transform* loopT);
  void Close(Vector3 pos, AudioClip* clip);
  // Takes an audio object at `pos` (under this manager); null when the pool or its template
  // cannot play.
  WeaponAudioObject* Take(Vector3 pos);
  // Sets the object's source up and plays; pitch is drawn before volume.
  void PlayOn(WeaponAudioObject& object, const Voice& voice);
};

}  // namespace valdrek
