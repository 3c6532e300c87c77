#include "game/weapons/weapon_projectile.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/pool/template_pool.h"
#include "game/weapons/delayed_particles.h"
#include "game/weapons/weapon_controller.h"

namespace valdrek {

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
    const float reach = math::Magnitude(step) * RaycastAdvance;
    if (Physics::Raycast(t.position(), forward, reach, layerMask, hitPoint)) {
      struck_ = hitPoint.transform != nullptr ? &hitPoint.transform->gameObject() : nullptr;
      isHit = true;
      if (DelayDespawn) {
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
  if (!isFXSpawned) {
    WeaponController* c = weaponController.get();
    const Vector3 at = hitPoint.point + hitPoint.normal * fxOffset;
    bool known = true;
    if (c != nullptr) {
      switch (fxType) {
        case WeaponType::Vulcan:
          c->VulcanImpact(at);
          break;
        case WeaponType::SoloGun:
          c->SoloGunImpact(at);
          break;
        case WeaponType::Seeker:
          c->SeekerImpact(at);
          break;
        case WeaponType::PlasmaGun:
          c->PlasmaGunImpact(at);
          break;
        case WeaponType::LaserImpulse:
          c->LaserImpulseImpact(at);
          break;
        default:
          known = false;
          break;
      }
      if (known) {
        if (GameObject* struck = struck_.get())
          c->ApplyDamage(hitPoint.point, hitPoint.normal, struck);
      }
    }
    isFXSpawned = true;
  }
  if (!DelayDespawn || timer >= despawnDelay) OnProjectileDestroy();
  timer += dt;
}

void WeaponProjectile::Delay() {
  StopParticlesAfterHit(particles, delayedParticles);
}

void WeaponProjectile::OnProjectileDestroy() {
  TemplatePool::Despawn(gameObject(), 0);
  hasLaunched = false;
}

}  // namespace valdrek
