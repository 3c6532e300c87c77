/*
 * Registers the weapon type enum, the voice record and the weapon components with the engine's
 * content system, each component under a fixed string name. All of it runs inside the initializer
 * of one local static, so the first call does the work and later calls find it done.
 */
#include "game/weapons/register_weapons_types.h"

#include "engine/content/registration.h"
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

void RegisterWeaponsTypes() {
  // C++ runs this initializer once, even when several threads arrive together; the bool exists
  // just to carry it.
  static const bool done = [] {
    // The enum and the record go ahead of the components that hold fields of those types, such as
    // WeaponBeam::fxType and the manager's voices.
    RegisterEnum<WeaponType>(WeaponTypeNames());
    RegisterRecord<WeaponVoice>("WeaponVoice");
    RegisterComponent<Ship>("Ship");
    RegisterComponent<WeaponController>("WeaponController");
    RegisterComponent<WeaponPool>("WeaponPool");
    RegisterComponent<WeaponFire>("WeaponFire");
    RegisterComponent<WeaponProjectile>("WeaponProjectile");
    RegisterComponent<WeaponFlameThrower>("WeaponFlameThrower");
    RegisterComponent<WeaponShotGun>("WeaponShotGun");
    RegisterComponent<WeaponBeam>("WeaponBeam");
    RegisterComponent<WeaponLightning>("WeaponLightning");
    RegisterComponent<WeaponAudioManager>("WeaponAudioManager");
    RegisterComponent<WeaponAudioObject>("WeaponAudioObject");
    RegisterComponent<MissileLauncher>("MissileLauncher");
    RegisterComponent<Missile>("Missile");
    return true;
  }();
  (void)done;
}

}  // namespace valdrek
