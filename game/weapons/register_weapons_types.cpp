/*
 * Binds the weapon components to names: a type name, then data members by Field and callable
 * members by Method. RegisterWeaponsTypes is the way in; its first call runs the four helpers in
 * turn, and they share no state of their own here. Each entry pairs a string with a member
 * pointer. The compiler checks the pointer but not the string, so renaming a member breaks the
 * build here while its string stays as it was.
 */
#include "game/weapons/register_weapons_types.h"

#include "engine/audio/audio_source.h"
#include "engine/content/registration.h"
#include "engine/particles/particle_system.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "game/planet/do_damage.h"
#include "game/weapons/missile.h"
#include "game/weapons/missile_launcher.h"
#include "game/weapons/ship.h"
#include "game/weapons/weapon_audio_manager.h"
#include "game/weapons/weapon_audio_object.h"
#include "game/weapons/weapon_beam.h"
#include "game/weapons/weapon_controller.h"
#include "game/weapons/weapon_fire.h"
#include "game/weapons/weapon_flame_thrower.h"
#include "game/weapons/weapon_lightning.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_projectile.h"
#include "game/weapons/weapon_shot_gun.h"
#include "game/weapons/weapon_type.h"

namespace valdrek {

namespace {

void RegisterController() {
  // The numbers are literals, not taken from the WeaponType enumerators, so the compiler does not
  // notice when the two part. If the enum changes, this list must be changed by hand; the pairs
  // run from 0 to 11 without a gap, so a weapon added at the end would take 12.
  RegisterEnum<WeaponType>({{"Vulcan", 0},
                            {"SoloGun", 1},
                            {"Sniper", 2},
                            {"ShotGun", 3},
                            {"Seeker", 4},
                            {"RailGun", 5},
                            {"PlasmaGun", 6},
                            {"PlasmaBeam", 7},
                            {"PlasmaBeamHeavy", 8},
                            {"LightningGun", 9},
                            {"FlameRed", 10},
                            {"LaserImpulse", 11}});
  // The class initialisers give shipIndex 0 and isActive false, so an index of 0 cannot be told
  // from one that was never set.
  RegisterComponent<Ship>("Ship")
      .Field("shipIndex", &Ship::shipIndex)
      .Field("isActive", &Ship::isActive);
  // The Method entries here and below bind methods by name, so finding no C++ caller does not
  // prove such a method unused. Adding an overload can make the address ambiguous and stop the
  // build here.
  RegisterComponent<WeaponController>("WeaponController")
      .Field("curSocket", &WeaponController::curSocket)
      .Field("timerID", &WeaponController::timerID)
      .Field("TurretSocket", &WeaponController::TurretSocket)
      .Field("DefaultFXType", &WeaponController::DefaultFXType)
      .Field("doDamage", &WeaponController::doDamage)
      .Field("ship", &WeaponController::ship)
      .Field("hasDamagedFlame", &WeaponController::hasDamagedFlame)
      .Method("Fire", &WeaponController::Fire)
      .Method("Stop", &WeaponController::Stop)
      .Method("DespawnBeam", &WeaponController::DespawnBeam);
  // The entries do not follow one pattern for all weapons. Vulcan, solo gun, sniper, seeker,
  // railgun and laser impulse have a projectile or beam, a muzzle, an impact and an offset; the
  // shotgun has only projectile and muzzle, and the heavy plasma beam, lightning and flame have a
  // single entry each. VulcanFireRate is the one rate in the list and, unlike its neighbours,
  // starts with a capital in both member and string.
  RegisterComponent<WeaponPool>("WeaponPool")
      .Field("vulcanProjectile", &WeaponPool::vulcanProjectile)
      .Field("vulcanMuzzle", &WeaponPool::vulcanMuzzle)
      .Field("vulcanImpact", &WeaponPool::vulcanImpact)
      .Field("vulcanOffset", &WeaponPool::vulcanOffset)
      .Field("VulcanFireRate", &WeaponPool::VulcanFireRate)
      .Field("soloGunProjectile", &WeaponPool::soloGunProjectile)
      .Field("soloGunMuzzle", &WeaponPool::soloGunMuzzle)
      .Field("soloGunImpact", &WeaponPool::soloGunImpact)
      .Field("soloGunOffset", &WeaponPool::soloGunOffset)
      .Field("sniperBeam", &WeaponPool::sniperBeam)
      .Field("sniperMuzzle", &WeaponPool::sniperMuzzle)
      .Field("sniperImpact", &WeaponPool::sniperImpact)
      .Field("sniperOffset", &WeaponPool::sniperOffset)
      .Field("shotGunProjectile", &WeaponPool::shotGunProjectile)
      .Field("shotGunMuzzle", &WeaponPool::shotGunMuzzle)
      .Field("seekerProjectile", &WeaponPool::seekerProjectile)
      .Field("seekerMuzzle", &WeaponPool::seekerMuzzle)
      .Field("seekerImpact", &WeaponPool::seekerImpact)
      .Field("seekerOffset", &WeaponPool::seekerOffset)
      .Field("railgunBeam", &WeaponPool::railgunBeam)
      .Field("railgunMuzzle", &WeaponPool::railgunMuzzle)
      .Field("railgunImpact", &WeaponPool::railgunImpact)
      .Field("railgunOffset", &WeaponPool::railgunOffset)
      .Field("plasmagunProjectile", &WeaponPool::plasmagunProjectile)
      .Field("plasmagunMuzzle", &WeaponPool::plasmagunMuzzle)
      .Field("plasmagunImpact", &WeaponPool::plasmagunImpact)
      .Field("plasmaBeam", &WeaponPool::plasmaBeam)
      .Field("plasmaOffset", &WeaponPool::plasmaOffset)
      .Field("plasmaBeamHeavy", &WeaponPool::plasmaBeamHeavy)
      .Field("lightningGunBeam", &WeaponPool::lightningGunBeam)
      .Field("flameRed", &WeaponPool::flameRed)
      .Field("laserImpulseProjectile", &WeaponPool::laserImpulseProjectile)
      .Field("laserImpulseMuzzle", &WeaponPool::laserImpulseMuzzle)
      .Field("laserImpulseImpact", &WeaponPool::laserImpulseImpact)
      .Field("laserImpulseOffset", &WeaponPool::laserImpulseOffset);
  // WeaponController registers a Fire too. The two are told apart by the component they are
  // chained to, so a new entry must go into the chain of its own class.
  RegisterComponent<WeaponFire>("WeaponFire")
      .Field("weaponController", &WeaponFire::weaponController)
      .Field("buttonHoldDuration", &WeaponFire::buttonHoldDuration)
      .Field("waitForNextFire", &WeaponFire::waitForNextFire)
      .Field("autoFireStarted", &WeaponFire::autoFireStarted)
      .Field("testing", &WeaponFire::testing)
      .Field("ship", &WeaponFire::ship)
      .Method("StartAutoFire", &WeaponFire::StartAutoFire)
      .Method("StopAutoFire", &WeaponFire::StopAutoFire)
      .Method("StopFire", &WeaponFire::StopFire)
      .Method("Fire", &WeaponFire::Fire);
}

void RegisterShots() {
  // Missile below repeats six of these names, from lifeTime to delayedParticles, but it derives
  // straight from Component, so they are separate members and a change in one class leaves the
  // other as it is. The mask differs even in name: layerMask here, collisionMask there.
  RegisterComponent<WeaponProjectile>("WeaponProjectile")
      .Field("fxType", &WeaponProjectile::fxType)
      .Field("layerMask", &WeaponProjectile::layerMask)
      .Field("lifeTime", &WeaponProjectile::lifeTime)
      .Field("despawnDelay", &WeaponProjectile::despawnDelay)
      .Field("velocity", &WeaponProjectile::velocity)
      .Field("RaycastAdvance", &WeaponProjectile::RaycastAdvance)
      .Field("DelayDespawn", &WeaponProjectile::DelayDespawn)
      .Field("delayedParticles", &WeaponProjectile::delayedParticles)
      .Field("fxOffset", &WeaponProjectile::fxOffset);
  RegisterComponent<WeaponFlameThrower>("WeaponFlameThrower")
      .Field("pLight", &WeaponFlameThrower::pLight)
      .Field("heat", &WeaponFlameThrower::heat)
      .Field("lightState", &WeaponFlameThrower::lightState)
      .Method("DoDespawn", &WeaponFlameThrower::DoDespawn);
  // Only the type name is bound. A member of this class that has to be set by name needs a Field
  // entry added here.
  RegisterComponent<WeaponShotGun>("WeaponShotGun");
  // Nine of these field names and OnFrameStep come back in WeaponLightning below. Nothing carries
  // over from one chain to the other, so a setting meant for both has to be added twice.
  RegisterComponent<WeaponBeam>("WeaponBeam")
      .Field("layerMask", &WeaponBeam::layerMask)
      .Field("fxType", &WeaponBeam::fxType)
      .Field("OneShot", &WeaponBeam::OneShot)
      .Field("BeamFrames", &WeaponBeam::BeamFrames)
      .Field("FrameStep", &WeaponBeam::FrameStep)
      .Field("beamScale", &WeaponBeam::beamScale)
      .Field("MaxBeamLength", &WeaponBeam::MaxBeamLength)
      .Field("AnimateUV", &WeaponBeam::AnimateUV)
      .Field("UVTime", &WeaponBeam::UVTime)
      .Field("rayImpact", &WeaponBeam::rayImpact)
      .Field("rayMuzzle", &WeaponBeam::rayMuzzle)
      .Field("fxOffset", &WeaponBeam::fxOffset)
      .Method("OnFrameStep", &WeaponBeam::OnFrameStep);
  // Unlike WeaponBeam, this chain has no fxType, OneShot or fxOffset; it adds RandomizeFrames,
  // Points, the three oscillation fields and weaponLightnings_child, and binds a second method,
  // OnOscillate.
  RegisterComponent<WeaponLightning>("WeaponLightning")
      .Field("layerMask", &WeaponLightning::layerMask)
      .Field("BeamFrames", &WeaponLightning::BeamFrames)
      .Field("FrameStep", &WeaponLightning::FrameStep)
      .Field("RandomizeFrames", &WeaponLightning::RandomizeFrames)
      .Field("Points", &WeaponLightning::Points)
      .Field("MaxBeamLength", &WeaponLightning::MaxBeamLength)
      .Field("beamScale", &WeaponLightning::beamScale)
      .Field("AnimateUV", &WeaponLightning::AnimateUV)
      .Field("UVTime", &WeaponLightning::UVTime)
      .Field("Oscillate", &WeaponLightning::Oscillate)
      .Field("Amplitude", &WeaponLightning::Amplitude)
      .Field("OscillateTime", &WeaponLightning::OscillateTime)
      .Field("rayImpact", &WeaponLightning::rayImpact)
      .Field("rayMuzzle", &WeaponLightning::rayMuzzle)
      .Field("weaponLightnings_child", &WeaponLightning::weaponLightnings_child)
      .Method("OnFrameStep", &WeaponLightning::OnFrameStep)
      .Method("OnOscillate", &WeaponLightning::OnOscillate);
}

void RegisterAudio() {
  using M = WeaponAudioManager;
  // The fields fall into two sets. Eight weapons with single shots have Hit, Shot, Delay and
  // HitDelay, where Hit is a list of clips and Shot one clip; four with a sustained sound have
  // Open, Loop and Close and no delay. That makes 32 and 12 entries, and AudioObject and canPlay
  // bring the chain to 46. The delays are seconds, compared with timer_01 and timer_02, which are
  // running state and have no entry.
  RegisterComponent<M>("WeaponAudioManager")
      .Field("vulcanHit", &M::vulcanHit)
      .Field("vulcanShot", &M::vulcanShot)
      .Field("vulcanDelay", &M::vulcanDelay)
      .Field("vulcanHitDelay", &M::vulcanHitDelay)
      .Field("soloGunHit", &M::soloGunHit)
      .Field("soloGunShot", &M::soloGunShot)
      .Field("soloGunDelay", &M::soloGunDelay)
      .Field("soloGunHitDelay", &M::soloGunHitDelay)
      .Field("sniperHit", &M::sniperHit)
      .Field("sniperShot", &M::sniperShot)
      .Field("sniperDelay", &M::sniperDelay)
      .Field("sniperHitDelay", &M::sniperHitDelay)
      .Field("shotGunHit", &M::shotGunHit)
      .Field("shotGunShot", &M::shotGunShot)
      .Field("shotGunDelay", &M::shotGunDelay)
      .Field("shotGunHitDelay", &M::shotGunHitDelay)
      .Field("seekerHit", &M::seekerHit)
      .Field("seekerShot", &M::seekerShot)
      .Field("seekerDelay", &M::seekerDelay)
      .Field("seekerHitDelay", &M::seekerHitDelay)
      .Field("railgunHit", &M::railgunHit)
      .Field("railgunShot", &M::railgunShot)
      .Field("railgunDelay", &M::railgunDelay)
      .Field("railgunHitDelay", &M::railgunHitDelay)
      .Field("plasmagunHit", &M::plasmagunHit)
      .Field("plasmagunShot", &M::plasmagunShot)
      .Field("plasmagunDelay", &M::plasmagunDelay)
      .Field("plasmagunHitDelay", &M::plasmagunHitDelay)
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
      .Field("AudioObject", &M::AudioObject)
      .Field("canPlay", &M::canPlay);
  // audioSource has to be set on the pooled template: WeaponAudioManager::Take sends a clone
  // without one straight back, and no sound is played.
  RegisterComponent<WeaponAudioObject>("WeaponAudioObject")
      .Field("audioSource", &WeaponAudioObject::audioSource)
      .Field("isChecking", &WeaponAudioObject::isChecking)
      .Field("loopT", &WeaponAudioObject::loopT)
      .Method("Despawn", &WeaponAudioObject::Despawn);
}

void RegisterMissiles() {
  // cam has no entry; Start overwrites it with the main camera, so a value set beforehand would be
  // lost. isAutoFire is bound, and if it is already true, Start begins the automatic taps without
  // a call to ActivateAutoFire.
  RegisterComponent<MissileLauncher>("MissileLauncher")
      .Field("targetLayer", &MissileLauncher::targetLayer)
      .Field("hitRefPool", &MissileLauncher::hitRefPool)
      .Field("missilesPool", &MissileLauncher::missilesPool)
      .Field("tapEvent", &MissileLauncher::tapEvent)
      .Field("centreOfPlanet", &MissileLauncher::centreOfPlanet)
      .Field("spawnDistance", &MissileLauncher::spawnDistance)
      .Field("autoTapSphereDistance", &MissileLauncher::autoTapSphereDistance)
      .Field("weaponLevel", &MissileLauncher::weaponLevel)
      .Field("isAutoFire", &MissileLauncher::isAutoFire)
      .Field("autoFireRate", &MissileLauncher::autoFireRate)
      .Field("autoFireButton", &MissileLauncher::autoFireButton)
      .Field("tutorialObject", &MissileLauncher::tutorialObject)
      .Field("debug", &MissileLauncher::debug)
      .Method("ActivateAutoFire", &MissileLauncher::ActivateAutoFire)
      .Method("checkAutoFire", &MissileLauncher::checkAutoFire)
      .Method("autoTapFire", &MissileLauncher::autoTapFire);
  // Flight state such as isHit, timer, step and target has no entry, since OnSpawn, launchMissile
  // and Update write it during each flight. detonationDistance is compared with a squared length,
  // so a range of 4 units is entered as 16.
  RegisterComponent<Missile>("Missile")
      .Field("collisionMask", &Missile::collisionMask)
      .Field("detonationDistance", &Missile::detonationDistance)
      .Field("lifeTime", &Missile::lifeTime)
      .Field("despawnDelay", &Missile::despawnDelay)
      .Field("velocity", &Missile::velocity)
      .Field("alignSpeed", &Missile::alignSpeed)
      .Field("RaycastAdvance", &Missile::RaycastAdvance)
      .Field("DelayDespawn", &Missile::DelayDespawn)
      .Field("delayedParticles", &Missile::delayedParticles)
      .Field("particles", &Missile::particles)
      .Field("meshRenderer", &Missile::meshRenderer)
      .Field("doDamage", &Missile::doDamage)
      .Field("hitPointT", &Missile::hitPointT)
      .Field("weaponIndex", &Missile::weaponIndex)
      .Method("OnHit", &Missile::OnHit)
      .Method("OnMissileDestroy", &Missile::OnMissileDestroy);
}

}  // namespace

// The first call runs the lambda to initialise a static local, which C++ does once even if several
// threads arrive together; later calls register nothing. Being local to the function, it does not
// run at program start, so this must be called before the names are needed. If a helper threw,
// done would stay uninitialised and the next call would begin again with RegisterController.
void RegisterWeaponsTypes() {
  static const bool done = [] {
    RegisterController();
    RegisterShots();
    RegisterAudio();
    RegisterMissiles();
    return true;
  }();
  (void)done;
}

}  // namespace valdrek
