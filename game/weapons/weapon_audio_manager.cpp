/*
 * Turns a weapon type into a sound by looking up its table row, whose member pointers select the
 * clip, delay and voice fields of this component. Each request takes a pooled audio object, sets
 * up and starts its source, then calls startChecking, after which the object returns itself to the
 * pool. Update advances the two clocks that Shot and Hit compare with a type's own delay, and each
 * sets its clock back to zero once a sound has been started.
 */
#include "game/weapons/weapon_audio_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/content/registration.h"
#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/pool/template_pool.h"
#include "game/weapons/weapon_audio_object.h"
#include "game/weapons/weapon_table.h"

namespace valdrek {

namespace {

// The row of a type the caller knows to have the sound it asks for.
const WeaponKind& KindWith(WeaponType type, bool repeating) {
  // Callers follow the row's member pointers without testing them, so the two asserts guard that
  // use: the type must have a row, and its firing mode must match the family of sounds asked for.
  // A continuous type passed to Shot, for example, gives false == true and stops here.
  const WeaponKind* kind = KindOf(type);
  VALDREK_ASSERT(kind != nullptr && "a weapon sound for a type outside the table");
  VALDREK_ASSERT((kind->firing != Firing::Continuous) == repeating);
  return *kind;
}

}  // namespace

void WeaponAudioManager::Reflect(TypeBuilder<WeaponAudioManager>& t) {
  using M = WeaponAudioManager;
  t.Field("vulcanHit", &M::vulcanHit)
      .Field("vulcanShot", &M::vulcanShot)
      .Field("vulcanDelay", &M::vulcanDelay)
      .Field("vulcanHitDelay", &M::vulcanHitDelay)
      .Field("vulcanShotVoice", &M::vulcanShotVoice)
      .Field("vulcanHitVoice", &M::vulcanHitVoice)
      .Field("soloGunHit", &M::soloGunHit)
      .Field("soloGunShot", &M::soloGunShot)
      .Field("soloGunDelay", &M::soloGunDelay)
      .Field("soloGunHitDelay", &M::soloGunHitDelay)
      .Field("soloGunShotVoice", &M::soloGunShotVoice)
      .Field("soloGunHitVoice", &M::soloGunHitVoice)
      .Field("sniperHit", &M::sniperHit)
      .Field("sniperShot", &M::sniperShot)
      .Field("sniperDelay", &M::sniperDelay)
      .Field("sniperHitDelay", &M::sniperHitDelay)
      .Field("sniperShotVoice", &M::sniperShotVoice)
      .Field("sniperHitVoice", &M::sniperHitVoice)
      .Field("shotGunHit", &M::shotGunHit)
      .Field("shotGunShot", &M::shotGunShot)
      .Field("shotGunDelay", &M::shotGunDelay)
      .Field("shotGunHitDelay", &M::shotGunHitDelay)
      .Field("shotGunShotVoice", &M::shotGunShotVoice)
      .Field("shotGunHitVoice", &M::shotGunHitVoice)
      .Field("seekerHit", &M::seekerHit)
      .Field("seekerShot", &M::seekerShot)
      .Field("seekerDelay", &M::seekerDelay)
      .Field("seekerHitDelay", &M::seekerHitDelay)
      .Field("seekerShotVoice", &M::seekerShotVoice)
      .Field("seekerHitVoice", &M::seekerHitVoice)
      .Field("railgunHit", &M::railgunHit)
      .Field("railgunShot", &M::railgunShot)
      .Field("railgunDelay", &M::railgunDelay)
      .Field("railgunHitDelay", &M::railgunHitDelay)
      .Field("railgunShotVoice", &M::railgunShotVoice)
      .Field("railgunHitVoice", &M::railgunHitVoice)
      .Field("plasmagunHit", &M::plasmagunHit)
      .Field("plasmagunShot", &M::plasmagunShot)
      .Field("plasmagunDelay", &M::plasmagunDelay)
      .Field("plasmagunHitDelay", &M::plasmagunHitDelay)
      .Field("plasmagunShotVoice", &M::plasmagunShotVoice)
      .Field("plasmagunHitVoice", &M::plasmagunHitVoice)
      .Field("plasmabeamOpen", &M::plasmabeamOpen)
      .Field("plasmabeamLoop", &M::plasmabeamLoop)
      .Field("plasmabeamClose", &M::plasmabeamClose)
      .Field("plasmabeamHeavyOpen", &M::plasmabeamHeavyOpen)
      .Field("plasmabeamHeavyLoop", &M::plasmabeamHeavyLoop)
      .Field("plasmabeamHeavyClose", &M::plasmabeamHeavyClose)
      .Field("lightningGunOpen", &M::lightningGunOpen)
      .Field("lightningGunLoop", &M::lightningGunLoop)
      .Field("lightningGunClose", &M::lightningGunClose)
      .Field("flameGunOpen", &M::flameGunOpen)
      .Field("flameGunLoop", &M::flameGunLoop)
      .Field("flameGunClose", &M::flameGunClose)
      .Field("laserImpulseHit", &M::laserImpulseHit)
      .Field("laserImpulseShot", &M::laserImpulseShot)
      .Field("laserImpulseDelay", &M::laserImpulseDelay)
      .Field("laserImpulseHitDelay", &M::laserImpulseHitDelay)
      .Field("laserImpulseShotVoice", &M::laserImpulseShotVoice)
      .Field("laserImpulseHitVoice", &M::laserImpulseHitVoice)
      .Field("openVoice", &M::openVoice)
      .Field("loopVoice", &M::loopVoice)
      .Field("closeVoice", &M::closeVoice)
      .Field("AudioObject", &M::AudioObject)
      .Field("canPlay", &M::canPlay);
}

void WeaponAudioManager::Awake() {
  instance.Claim(*this);
}

void WeaponAudioManager::Update() {
  const float dt = Time::deltaTime();
  // The clocks grow without limit and hold the time since the last started sound. They begin at
  // zero, so the first sound also waits out its delay.
  timer_01 += dt;
  timer_02 += dt;
}

// A non-null result has both the component and its source, which is why PlayOn can dereference the
// source unchecked. Callers have to test for null before they play.
WeaponAudioObject* WeaponAudioManager::Take(Vector3 pos) {
  TemplatePool* pool = AudioObject.get();
  if (pool == nullptr) return nullptr;
  GameObject& clone = pool->Spawn(pos, math::Identity(), &transform());
  auto* object = clone.GetComponent<WeaponAudioObject>();
  if (object == nullptr || !object->audioSource) {
    // A template that cannot play goes straight back rather than piling up in the scene.
    TemplatePool::Despawn(clone, 0);
    return nullptr;
  }
  return object;
}

// Writes every setting on each use, because a pooled source may still hold the values of its
// previous sound, a loop flag included.
void WeaponAudioManager::PlayOn(WeaponAudioObject& object, AudioClip* clip,
                                const WeaponVoice& voice, bool loop) {
  AudioSource& source = *object.audioSource;
  source.clip = clip;
  // The voice gives just the lower bound: pitchFrom 0.9 draws a pitch between 0.9 and 1, while 1
  // keeps it constant. Volume works the same way.
  source.pitch = Random::Range(voice.pitchFrom, 1.0f);
  source.volume = Random::Range(voice.volumeFrom, 1.0f);
  source.minDistance = voice.minDistance;
  source.loop = loop;
  source.Play();
}

void WeaponAudioManager::Shot(WeaponType type, Vector3 pos) {
  const WeaponKind& kind = KindWith(type, true);
  // The clock is shared but the delay belongs to the type. If any weapon sounded 0.06 ago, a type
  // with delay 0.05 plays now and one with delay 0.1 is dropped, not queued.
  if (timer_01 < this->*kind.shotDelay) return;
  if (!canPlay) return;
  WeaponAudioObject* object = Take(pos);
  if (object == nullptr) return;
  PlayOn(*object, (this->*kind.shotClip).get(), this->*kind.shotVoice, false);
  // Reached once a sound has been started, so a muted request or a failed Take leaves the clock
  // running and the next shot can still sound.
  timer_01 = 0;
  object->startChecking(nullptr);
}

// Follows the same steps as Shot on the second clock, so a burst of shots doesn't hold back the
// sounds of its hits.
void WeaponAudioManager::Hit(WeaponType type, Vector3 pos) {
  const WeaponKind& kind = KindWith(type, true);
  if (timer_02 < this->*kind.hitDelay) return;
  if (!canPlay) return;
  WeaponAudioObject* object = Take(pos);
  if (object == nullptr) return;
  // An empty list plays nothing instead of reading past its end.
  const std::vector<Ref<AudioClip>>& clips = this->*kind.hitClips;
  AudioClip* clip = nullptr;
  // The pick relies on the integer range leaving out its upper bound: three clips give indexes 0
  // to 2.
  if (!clips.empty())
    clip = clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))].get();
  PlayOn(*object, clip, this->*kind.hitVoice, false);
  timer_02 = 0;
  object->startChecking(nullptr);
}

// Takes two objects, so the opening and the loop start together and overlap. Either may be null
// without silencing the other.
void WeaponAudioManager::Loop(WeaponType type, Vector3 pos, Transform*, Transform* loopT) {
  const WeaponKind& kind = KindWith(type, false);
  WeaponAudioObject* opening = Take(pos);
  WeaponAudioObject* looping = Take(pos);
  if (opening != nullptr) PlayOn(*opening, (this->*kind.openClip).get(), openVoice, false);
  if (looping != nullptr) PlayOn(*looping, (this->*kind.loopClip).get(), loopVoice, true);
  if (opening != nullptr) opening->startChecking(nullptr);
  // A looping source doesn't run out by itself, so the object gets its owner to watch. With a null
  // loopT it would last until something else stopped the source.
  if (looping != nullptr) looping->startChecking(loopT != nullptr ? &loopT->gameObject() : nullptr);
}

// Plays just the closing clip and doesn't touch the running loop, which ends when its owner goes
// inactive.
void WeaponAudioManager::Close(WeaponType type, Vector3 pos) {
  const WeaponKind& kind = KindWith(type, false);
  WeaponAudioObject* object = Take(pos);
  if (object == nullptr) return;
  PlayOn(*object, (this->*kind.closeClip).get(), closeVoice, false);
  object->startChecking(nullptr);
}

}  // namespace valdrek
