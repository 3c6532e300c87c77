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
#include "game/weapons/weapon_table.h"
#include "game/weapons/weapon_type.h"
#include "game/weapons/weapon_voice.h"

namespace valdrek {

namespace {

void RegisterController() {
  RegisterEnum<WeaponType>(WeaponTypeNames());
  RegisterComponent<Ship>("Ship")
      .Field("shipIndex", &Ship::shipIndex)
      .Field("isActive", &Ship::isActive);
  RegisterComponent<WeaponController>("WeaponController");
  RegisterComponent<WeaponPool>("WeaponPool");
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
  RegisterComponent<WeaponShotGun>("WeaponShotGun");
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
  RegisterRecord<WeaponVoice>("WeaponVoice");
  RegisterComponent<WeaponAudioManager>("WeaponAudioManager");
  RegisterComponent<WeaponAudioObject>("WeaponAudioObject")
      .Field("audioSource", &WeaponAudioObject::audioSource)
      .Field("isChecking", &WeaponAudioObject::isChecking)
      .Field("loopT", &WeaponAudioObject::loopT)
      .Method("Despawn", &WeaponAudioObject::Despawn);
}

void RegisterMissiles() {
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
