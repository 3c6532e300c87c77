/*
 * Turns the pellets' particle collisions into hit sounds and, on planet layers, damage through the
 * controller given at launch. Each launch replaces the controller, with no launched flag to block
 * a second one.
 */
#include "game/weapons/weapon_shot_gun.h"

#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "game/planet/planet_layers.h"
#include "game/weapons/weapon_audio_manager.h"
#include "game/weapons/weapon_controller.h"

namespace valdrek {

void WeaponShotGun::Start() {
  _ps = GetComponent<ParticleSystem>();
}

void WeaponShotGun::LaunchProjectile(WeaponController& _weaponController) {
  _collisionEvents.clear();
  weaponController = &_weaponController;
}

void WeaponShotGun::OnParticleCollision(GameObject& other) {
  ParticleSystem* system = _ps.get();
  if (system == nullptr) system = GetComponent<ParticleSystem>();
  if (system == nullptr) return;
  system->GetCollisionEvents(other, _collisionEvents);
  Ref<GameObject> struck(&other);
  for (const ParticleCollisionEvent& e : _collisionEvents) {
    if (WeaponAudioManager* audio = WeaponAudioManager::instance.get())
      audio->ShotGunHit(e.intersection);
    // The sound needs just the hit position, so the loop goes on after the struck object is gone
    // and skips only its damage.
    if (!struck) continue;
    const int layer = other.layer();
    if (layer != PlanetPieceLayer && layer != PlanetBodyLayer) continue;
    if (WeaponController* c = weaponController.get())
      c->ApplyDamage(e.intersection, e.normal, &other);
  }
}

}  // namespace valdrek
