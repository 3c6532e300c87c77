/*
 * Plays weapon sounds through voices spawned from the AudioObject pool. The methods named after
 * weapons only choose clips, delays and ranges; Shot, Hit, OpenAndLoop and Close do the work, by
 * Take, then PlayOn, then startChecking on the voice. Shots share timer_01 and hits share timer_02
 * across all weapons, so a sound of one weapon can hold back another's. Loops and closing sounds
 * pass neither the timers nor canPlay.
 */
#include "game/weapons/weapon_audio_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/pool/template_pool.h"
#include "game/weapons/weapon_audio_object.h"

namespace valdrek {

void WeaponAudioManager::Awake() {
  instance.Claim(*this);
}

void WeaponAudioManager::Update() {
  const float dt = Time::deltaTime();
  // The timers hold the seconds since the last shot and hit sounds; they count up here, and Shot
  // and Hit set them back to zero.
  timer_01 += dt;
  timer_02 += dt;
}

WeaponAudioObject* WeaponAudioManager::Take(Vector3 pos) {
  TemplatePool* pool = AudioObject.get();
  if (pool == nullptr) return nullptr;
  GameObject& clone = pool->Spawn(pos, math::Identity(), &transform());
  auto* object = clone.GetComponent<WeaponAudioObject>();
  // PlayOn dereferences audioSource without a check, so a voice returned by Take must have one.
  if (object == nullptr || !object->audioSource) {
    // A template that cannot play goes straight back rather than piling up in the scene.
    TemplatePool::Despawn(clone, 0);
    return nullptr;
  }
  return object;
}

void WeaponAudioManager::PlayOn(WeaponAudioObject& object, const Voice& voice) {
  AudioSource& source = *object.audioSource;
  source.clip = voice.clip;
  // Pitch and volume are drawn between the given floor and 1, so repeated sounds differ a little:
  // a floor of 0.95 gives 0.95 to 1.
  source.pitch = Random::Range(voice.pitchFrom, 1.0f);
  source.volume = Random::Range(voice.volumeFrom, 1.0f);
  source.minDistance = voice.minDistance;
  source.loop = voice.loop;
  source.Play();
}

void WeaponAudioManager::Shot(Vector3 pos, AudioClip* clip, float delay, float pitchFrom,
                              float volumeFrom, float minDistance) {
  // A shot that comes too early is dropped, not queued: with a delay of 0.1 and timer_01 at 0.06
  // it makes no sound.
  if (timer_01 < delay) return;
  if (!canPlay) return;
  WeaponAudioObject* object = Take(pos);
  if (object == nullptr) return;
  PlayOn(*object, {clip, pitchFrom, volumeFrom, minDistance, false});
  // Restarted only once a voice was found, so a failed Take does not use up the delay.
  timer_01 = 0;
  object->startChecking(nullptr);
}

void WeaponAudioManager::Hit(Vector3 pos, const std::vector<Ref<AudioClip>>& clips, float delay,
                             float pitchFrom, float volumeFrom, float minDistance) {
  if (timer_02 < delay) return;
  if (!canPlay) return;
  WeaponAudioObject* object = Take(pos);
  if (object == nullptr) return;
  // An empty list plays nothing instead of reading past its end.
  AudioClip* clip = nullptr;
  if (!clips.empty())
    clip = clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))].get();
  PlayOn(*object, {clip, pitchFrom, volumeFrom, minDistance, false});
  timer_02 = 0;
  object->startChecking(nullptr);
}

void WeaponAudioManager::OpenAndLoop(Vector3 pos, AudioClip* open, AudioClip* loop,
                                     Transform* loopT) {
  // Opening and loop start together and need a voice each; they are checked apart, so one can play
  // if the other is missing.
  WeaponAudioObject* opening = Take(pos);
  WeaponAudioObject* looping = Take(pos);
  if (opening != nullptr) PlayOn(*opening, {open, 0.8f, 0.8f, 50, false});
  if (looping != nullptr) PlayOn(*looping, {loop, 0.95f, 0.95f, 50, true});
  if (opening != nullptr) opening->startChecking(nullptr);
  // The looping voice is given the object that loopT is on, where the other voices pass null; a
  // null loopT passes null as well.
  if (looping != nullptr) looping->startChecking(loopT != nullptr ? &loopT->gameObject() : nullptr);
}

void WeaponAudioManager::Close(Vector3 pos, AudioClip* clip) {
  WeaponAudioObject* object = Take(pos);
  if (object == nullptr) return;
  PlayOn(*object, {clip, 0.8f, 0.8f, 50, false});
  object->startChecking(nullptr);
}

void WeaponAudioManager::VulcanShot(Vector3 pos) {
  // The last three numbers are pitch floor, volume floor and minDistance, in the same order in
  // every Shot and Hit call below.
  Shot(pos, vulcanShot.get(), vulcanDelay, 0.95f, 0.8f, 5);
}
void WeaponAudioManager::VulcanHit(Vector3 pos) {
  // A hit hands over its whole list and Hit picks one clip at random, while a shot has a single
  // clip.
  Hit(pos, vulcanHit, vulcanHitDelay, 0.95f, 0.6f, 7);
}
void WeaponAudioManager::SoloGunShot(Vector3 pos) {
  Shot(pos, soloGunShot.get(), soloGunDelay, 0.95f, 0.8f, 30);
}
void WeaponAudioManager::SoloGunHit(Vector3 pos) {
  Hit(pos, soloGunHit, soloGunHitDelay, 0.95f, 0.8f, 50);
}
void WeaponAudioManager::SniperShot(Vector3 pos) {
  Shot(pos, sniperShot.get(), sniperDelay, 0.9f, 0.8f, 6);
}
void WeaponAudioManager::SniperHit(Vector3 pos) {
  Hit(pos, sniperHit, sniperHitDelay, 0.9f, 0.8f, 8);
}
void WeaponAudioManager::ShotGunShot(Vector3 pos) {
  Shot(pos, shotGunShot.get(), shotGunDelay, 0.9f, 0.8f, 8);
}
void WeaponAudioManager::ShotGunHit(Vector3 pos) {
  Hit(pos, shotGunHit, shotGunHitDelay, 0.9f, 0.8f, 7);
}
void WeaponAudioManager::SeekerShot(Vector3 pos) {
  Shot(pos, seekerShot.get(), seekerDelay, 0.8f, 0.8f, 8);
}
void WeaponAudioManager::SeekerHit(Vector3 pos) {
  Hit(pos, seekerHit, seekerHitDelay, 0.8f, 0.8f, 25);
}
void WeaponAudioManager::RailGunShot(Vector3 pos) {
  Shot(pos, railgunShot.get(), railgunDelay, 0.8f, 0.8f, 4);
}
void WeaponAudioManager::RailGunHit(Vector3 pos) {
  Hit(pos, railgunHit, railgunHitDelay, 0.8f, 0.8f, 20);
}
void WeaponAudioManager::PlasmaGunShot(Vector3 pos) {
  Shot(pos, plasmagunShot.get(), plasmagunDelay, 0.8f, 0.8f, 4);
}
void WeaponAudioManager::PlasmaGunHit(Vector3 pos) {
  Hit(pos, plasmagunHit, plasmagunHitDelay, 0.8f, 0.8f, 50);
}
void WeaponAudioManager::LaserImpulseShot(Vector3 pos) {
  Shot(pos, laserImpulseShot.get(), laserImpulseDelay, 0.9f, 0.8f, 20);
}
void WeaponAudioManager::LaserImpulseHit(Vector3 pos) {
  Hit(pos, laserImpulseHit, laserImpulseHitDelay, 0.8f, 0.8f, 20);
}

// The unnamed second parameter is ignored; only loopT reaches the voice.
void WeaponAudioManager::PlasmaBeamLoop(Vector3 pos, Transform*, Transform* loopT) {
  OpenAndLoop(pos, plasmabeamOpen.get(), plasmabeamLoop.get(), loopT);
}
void WeaponAudioManager::PlasmaBeamHeavyLoop(Vector3 pos, Transform*, Transform* loopT) {
  OpenAndLoop(pos, plasmabeamHeavyOpen.get(), plasmabeamHeavyLoop.get(), loopT);
}
void WeaponAudioManager::LightningGunLoop(Vector3 pos, Transform*, Transform* loopT) {
  OpenAndLoop(pos, lightningGunOpen.get(), lightningGunLoop.get(), loopT);
}
void WeaponAudioManager::FlameGunLoop(Vector3 pos, Transform*, Transform* loopT) {
  OpenAndLoop(pos, flameGunOpen.get(), flameGunLoop.get(), loopT);
}
// The manager keeps no handle on the looping voice, so this adds the closing sound and does not
// itself stop the loop.
void WeaponAudioManager::PlasmaBeamClose(Vector3 pos) {
  Close(pos, plasmabeamClose.get());
}
void WeaponAudioManager::PlasmaBeamHeavyClose(Vector3 pos) {
  Close(pos, plasmabeamHeavyClose.get());
}
void WeaponAudioManager::LightningGunClose(Vector3 pos) {
  Close(pos, lightningGunClose.get());
}
void WeaponAudioManager::FlameGunClose(Vector3 pos) {
  Close(pos, flameGunClose.get());
}

}  // namespace valdrek
