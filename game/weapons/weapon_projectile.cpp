/*
 * Carries one shot through flight, impact and return to the pool, all in Update. The flags isHit
 * and isFXSpawned tell how far it has come, and timer counts its flight, then the wait after a
 * hit. OnSpawn clears that state and LaunchProjectile supplies the controller; until the launch
 * Update does nothing.
 */
#include "game/weapons/weapon_projectile.h"

#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/pool/template_pool.h"
#include "game/weapons/delayed_particles.h"
#include "game/weapons/weapon_controller.h"
#include "game/weapons/weapon_table.h"

namespace valdrek {

void WeaponProjectile::Reflect(TypeBuilder<WeaponProjectile>& t) {
  t.Field("fxType", &WeaponProjectile::fxType)
      .Field("layerMask", &WeaponProjectile::layerMask)
      .Field("lifeTime", &WeaponProjectile::lifeTime)
      .Field("despawnDelay", &WeaponProjectile::despawnDelay)
      .Field("velocity", &WeaponProjectile::velocity)
      .Field("RaycastAdvance", &WeaponProjectile::RaycastAdvance)
      .Field("DelayDespawn", &WeaponProjectile::DelayDespawn)
      .Field("delayedParticles", &WeaponProjectile::delayedParticles);
}

void WeaponProjectile::Awake() {
  transform_ = &transform();
  particles.clear();
  for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>()) particles.emplace_back(ps);
}

void WeaponProjectile::LaunchProjectile(WeaponController& _weaponController) {
  if (hasLaunched) return;
  weaponController = &_weaponController;
  hasLaunched = true;
}

void WeaponProjectile::OnSpawn() {
  timer = 0;
  hitPoint = RaycastHit{};
  struck_.reset();
  isHit = false;
  isFXSpawned = false;
}

void WeaponProjectile::Update() {
  if (!hasLaunched) return;
  Transform& t = transform();
  const float dt = Time::deltaTime();
  if (!isHit) {
    const Vector3 forward = t.forward();
    const Vector3 step = forward * dt * velocity;
    // The ray looks further than the shot moves when RaycastAdvance is above 1, so a thin target
    // is not jumped between frames. At speed 300, advance 2 and 0.02 seconds, the step is 6 units
    // and the ray 12.
    const float reach = math::Magnitude(step) * RaycastAdvance;
    if (Physics::Raycast(t.position(), forward, reach, layerMask, hitPoint)) {
      struck_ = hitPoint.transform != nullptr ? &hitPoint.transform->gameObject() : nullptr;
      isHit = true;
      if (DelayDespawn) {
        // From here the timer measures time since the hit, for comparison with despawnDelay.
        timer = 0;
        Delay();
      }
    } else if (timer >= lifeTime) {
      OnProjectileDestroy();
    }
    t.set_position(t.position() + step);
    timer += dt;
    return;
  }
  // A shot waiting out its delay passes here every frame, and this flag keeps the impact and
  // damage to one.
  if (!isFXSpawned) {
    // Only the flying shot types place their impact here; beams place their own.
    const WeaponKind* kind = KindOf(fxType);
    WeaponController* c = weaponController.get();
    if (c != nullptr && kind != nullptr && kind->firing == Firing::Projectile) {
      c->Impact(fxType, hitPoint.point + hitPoint.normal * fxOffset);
      if (GameObject* struck = struck_.get())
        c->ApplyDamage(hitPoint.point, hitPoint.normal, struck);
    }
    isFXSpawned = true;
  }
  // Without DelayDespawn the shot goes in the same frame as its impact.
  if (!DelayDespawn || timer >= despawnDelay) OnProjectileDestroy();
  timer += dt;
}

void WeaponProjectile::Delay() {
  StopParticlesAfterHit(particles, delayedParticles);
}

void WeaponProjectile::OnProjectileDestroy() {
  TemplatePool::Despawn(gameObject(), 0);
  // LaunchProjectile ignores a shot still marked as launched, so a reused one could not take a new
  // controller without this.
  hasLaunched = false;
}

}  // namespace valdrek
