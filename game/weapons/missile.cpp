/*
 * Flies a pooled missile from launch to detonation and back to its pool. OnSpawn clears the state
 * of the last flight, launchMissile hands over the marker, and Update then steers, tests for
 * detonation and moves. Contact, closeness and age all end in OnHit, which deals damage, pays
 * income, shows the effect and asks for the despawn. hitObject links OnTriggerEnter to
 * hit_doDamage: it is set only by a contact, so the other two endings harm nothing.
 */
#include "game/weapons/missile.h"

#include <algorithm>

#include "engine/aim/intercept_predictor.h"
#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/pool/template_pool.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/economy/weapon_upgrade_manager.h"
#include "game/core/feedback/pool_manager.h"
#include "game/planet/do_damage.h"
#include "game/weapons/delayed_particles.h"

namespace valdrek {

namespace {

// Normalised linear interpolation along the shorter arc, t clamped to [0, 1].
Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // q and -q are the same rotation. A negative dot product means the blend would take the long way
  // round, so one end is negated.
  if (glm::dot(a, b) < 0) b = -b;
  const Quaternion q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                     a.z + (b.z - a.z) * t);
  // A straight blend of two unit quaternions is shorter than unit length between its ends, so it
  // must be scaled back to be a rotation.
  return glm::normalize(q);
}

}  // namespace

void Missile::Reflect(TypeBuilder<Missile>& t) {
  t.Field("collisionMask", &Missile::collisionMask)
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

void Missile::Awake() {
  transform_ = &transform();
}

void Missile::Start() {
  poolManager = PoolManager::Instance.get();
}

// A pooled object keeps its members between flights. Without these resets a reused missile would
// still count as hit, carry its old age and stay invisible, since OnHit turns the renderer off.
void Missile::OnSpawn() {
  isHit = false;
  isFXSpawned = false;
  timer = 0;
  targetLastPos = Vector3(0, 0, 0);
  step = Vector3(0, 0, 0);
  target_velocity_ = Vector3(0, 0, 0);
  if (meshRenderer) meshRenderer->set_enabled(true);
}

void Missile::launchMissile(Transform& _target) {
  // Forgets what an earlier flight struck; otherwise a missile that merely times out would damage
  // that old object.
  hitObject.reset();
  target = &_target;
}

void Missile::Update() {
  Transform& t = transform();
  const float dt = Time::deltaTime();
  // After the hit the missile neither steers nor moves; only the timer runs on.
  if (isHit) {
    if (!DelayDespawn || timer >= despawnDelay) OnMissileDestroy();
    timer += dt;
    return;
  }
  if (Transform* marker = target.get()) {
    const Vector3 targetPos = marker->position();
    // The marker's speed is estimated over the frame; a frame of no duration (time scale
    // 0) tells nothing, and the last estimate stands.
    if (dt > 0) target_velocity_ = (targetPos - targetLastPos) / dt;
    const Vector3 aim = InterceptPredictor::PredictAimPointWithVelocity(t.position(), targetPos,
                                                                        target_velocity_, velocity);
    targetLastPos = targetPos;
    // With the aim point on top of the missile there is no direction to look in, so the rotation
    // is kept. Otherwise the turn covers dt * alignSpeed of the way: at 0.02 s and an alignSpeed
    // of 1 that is 2% in this frame.
    const Vector3 look = aim - t.position();
    if (glm::dot(look, look) > 1e-12f)
      t.set_rotation(Nlerp(t.rotation(), math::LookRotation(look, math::kUp), dt * alignSpeed));
  }
  // Uses the rotation just set, so the flight follows the nose and not the marker directly. At
  // velocity 300 and a frame of 0.02 s the step is 6 units.
  step = t.forward() * dt * velocity;
  const Transform* marker = target.get();
  // Both sides are squared distances, which saves the root: a detonationDistance of 25 goes off
  // within 5 units.
  if (marker != nullptr && glm::dot(t.position() - marker->position(),
                                    t.position() - marker->position()) <= detonationDistance) {
    OnHit();
  } else if (timer >= lifeTime) {
    OnHit();
  }
  // Moved after the tests, so damage and effect in OnHit use the place reached in the previous
  // frame.
  t.set_position(t.position() + step);
  timer += dt;
}

void Missile::OnTriggerEnter(Collider& other) {
  GameObject& struck = other.gameObject();
  // collisionMask holds one bit per layer: an object on layer 3 passes only if bit 3, value 8, is
  // set.
  if ((collisionMask & (1 << struck.layer())) == 0) return;
  // Must be set before OnHit, which reads it through hit_doDamage.
  hitObject = &struck;
  if (Transform* marker = target.get(); marker != nullptr && hitPointT)
    marker->SetPositionAndRotation(hitPointT->position(), hitPointT->rotation());
  OnHit();
}

void Missile::OnHit() {
  if (meshRenderer) meshRenderer->set_enabled(false);
  isHit = true;
  if (DelayDespawn) {
    // From here the timer measures the time since the hit, which Update compares with
    // despawnDelay.
    timer = 0;
    Delay();
  }
  hit_doDamage();
  const Vector3 at = hitPointT ? hitPointT->position() : transform().position();
  if (poolManager) poolManager->fx_missile(at);
  isFXSpawned = true;
  OnMissileDestroy();
}

void Missile::hit_doDamage() {
  GameObject* struck = hitObject.get();
  // Damage needs the struck object, the hit point and the damage component together; the income
  // below depends on none of them.
  if (struck != nullptr && hitPointT && doDamage)
    doDamage->HitDamage(hitPointT->position(), hitPointT->forward(), weaponIndex, *struck, false);
  if (WeaponUpgradeManager* manager = WeaponUpgradeManager::Instance.get())
    manager->EarnMoney(weaponIndex, transform().position());
}

void Missile::Delay() {
  StopParticlesAfterHit(particles, delayedParticles);
}

void Missile::OnMissileDestroy() {
  // The active test keeps a marker that has already gone back to its pool from being returned a
  // second time.
  if (Transform* marker = target.get(); marker != nullptr && marker->gameObject().activeSelf()) {
    TemplatePool::Despawn(marker->gameObject(), 0);
    // The marker may be spawned again for another missile while this one waits to leave;
    // it is no longer this missile's to return.
    target.reset();
  }
  // The missile itself leaves 0.05 seconds later, so Update may still run on it meanwhile and take
  // the isHit branch.
  TemplatePool::Despawn(gameObject(), 0.05f);
}

}  // namespace valdrek
