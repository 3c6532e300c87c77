/*
 * Runs a pooled flame from spawn to fade-out and turns its particle collisions into damage through
 * the controller. OnSpawn rearms the light and DoDespawn starts the fade, but Update moves the
 * light only between LaunchProjectile and OnDespawn.
 */
#include "game/weapons/weapon_flame_thrower.h"

#include <algorithm>

#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/light.h"
#include "game/planet/planet_layers.h"
#include "game/weapons/weapon_controller.h"

namespace valdrek {

void WeaponFlameThrower::Reflect(TypeBuilder<WeaponFlameThrower>& t) {
  t.Field("pLight", &WeaponFlameThrower::pLight)
      .Field("heat", &WeaponFlameThrower::heat)
      .Method("DoDespawn", &WeaponFlameThrower::DoDespawn);
}

void WeaponFlameThrower::Start() {
  ps = GetComponent<ParticleSystem>();
}

void WeaponFlameThrower::LaunchProjectile(WeaponController& _weaponController) {
  if (hasLaunched) return;
  _collisionEvents.clear();
  weaponController = &_weaponController;
  hasLaunched = true;
  // A new flame reopens the body hit for everything that shares this controller's latch.
  _weaponController.hasDamagedFlame = false;
}

void WeaponFlameThrower::OnSpawn() {
  despawn = false;
  lightState = 1;
  if (pLight) pLight->intensity = 0;
}

void WeaponFlameThrower::OnDespawn() {
  hasLaunched = false;
}

void WeaponFlameThrower::DoDespawn() {
  if (despawn) return;
  despawn = true;
  // The flame's own system and the systems under it.
  for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>()) system->Stop();
  if (heat) heat->Stop();
  if (pLight) pLight->intensity = 0.6f;
  lightState = -1;
}

void WeaponFlameThrower::Update() {
  if (!hasLaunched || !pLight) return;
  const float k = std::clamp(Time::deltaTime() * 10.0f, 0.0f, 1.0f);
  float& intensity = pLight->intensity;
  if (lightState == 1) {
    // The target lies above the 0.5 threshold, so the easing crosses it instead of creeping
    // towards it. At 0.02 seconds a frame k is 0.2, and the light goes 0, 0.14, 0.252 and passes
    // 0.5 on the sixth frame.
    intensity = intensity + (0.7f - intensity) * k;
    if (intensity >= 0.5f) lightState = 0;
  } else if (lightState == -1) {
    // Aiming below zero serves the same end: the light really reaches 0 and the fade ends.
    intensity = intensity + (-0.1f - intensity) * k;
    if (intensity <= 0) lightState = 0;
  }
}

void WeaponFlameThrower::OnParticleCollision(GameObject& other) {
  ParticleSystem* system = ps.get();
  if (system == nullptr) system = GetComponent<ParticleSystem>();
  if (system == nullptr) return;
  system->GetCollisionEvents(other, _collisionEvents);
  WeaponController* c = weaponController.get();
  if (c == nullptr) return;
  // Damage may destroy the struck object, so this reference is tested again before each use of it.
  Ref<GameObject> struck(&other);
  for (const ParticleCollisionEvent& e : _collisionEvents) {
    if (!struck) break;
    if (other.layer() == PlanetPieceLayer) c->ApplyDamage(e.intersection, e.normal, &other);
    if (!struck) break;
    if (other.layer() == PlanetBodyLayer && !c->hasDamagedFlame) {
      // Set before the call, so the remaining events of this loop skip the body.
      c->hasDamagedFlame = true;
      c->ApplyDamage(e.intersection, e.normal, &other);
    }
  }
}

}  // namespace valdrek
