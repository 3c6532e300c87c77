/*
 * Fires a ship's weapon according to the table row of DefaultFXType. Repeating types shoot once at
 * Fire and then on a timer, using one socket per shot in turn; continuous types put one clone on
 * each socket and keep them in SpawnedbeamT. Launched clones receive this controller, through
 * which they can report impacts and damage. Stop ends the timer and plays a continuous weapon's
 * closing sound, while DespawnBeam is the separate call that returns the beams. Templates and
 * rates come from one pool shared by the controllers.
 */
#include "game/weapons/weapon_controller.h"

#include <typeindex>

#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/pool/template_pool.h"
#include "engine/timers/effect_timer.h"
#include "game/planet/do_damage.h"
#include "game/weapons/ship.h"
#include "game/weapons/weapon_audio_manager.h"
#include "game/weapons/weapon_beam.h"
#include "game/weapons/weapon_flame_thrower.h"
#include "game/weapons/weapon_lightning.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_projectile.h"
#include "game/weapons/weapon_shot_gun.h"
#include "game/weapons/weapon_table.h"

namespace valdrek {

namespace {

// Names the engine slot that holds the controllers' shared pool.
struct SharedWeaponPool {};

// A type without a row counts as not continuous, so Stop and DespawnBeam do nothing more for it.
bool Continuous(WeaponType type) {
  const WeaponKind* kind = KindOf(type);
  return kind != nullptr && kind->firing == Firing::Continuous;
}

}  // namespace

void WeaponController::Reflect(TypeBuilder<WeaponController>& t) {
  t.Field("TurretSocket", &WeaponController::TurretSocket)
      .Field("DefaultFXType", &WeaponController::DefaultFXType)
      .Field("doDamage", &WeaponController::doDamage)
      .Field("ship", &WeaponController::ship)
      .Method("Fire", &WeaponController::Fire)
      .Method("Stop", &WeaponController::Stop)
      .Method("DespawnBeam", &WeaponController::DespawnBeam);
}

// The pool is held in an engine slot keyed by a private tag type, so it belongs to the current
// engine and not to a plain global. The result is null without an engine or before a pool is set,
// and callers test for that.
WeaponPool* WeaponController::weaponPool() {
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr) return nullptr;
  return static_cast<WeaponPool*>(engine->InstanceSlot(typeid(SharedWeaponPool)).get());
}

void WeaponController::set_weaponPool(WeaponPool* pool) {
  Engine::Current().InstanceSlot(typeid(SharedWeaponPool)) = Ref<Component>(pool);
}

void WeaponController::Start() {
  // Each controller that starts writes the same shared slot again, so the latest Start decides
  // which pool they all use.
  set_weaponPool(WeaponPool::Instance.get());
}

void WeaponController::Fire() {
  // A controller still firing ends that first, without its closing sound.
  if (timerID != -1) {
    EffectTimer::Cancel(timerID);
    timerID = -1;
  }
  // Calls ReturnBeams directly because DefaultFXType may have changed since the beams were
  // spawned; DespawnBeam would then skip them if the new type isn't continuous.
  if (!SpawnedbeamT.empty()) ReturnBeams();

  // The repeating timer keeps this pointer, so the row must stay in place for as long as the timer
  // runs. A type changed in mid-burst takes effect at the next Fire.
  const WeaponKind* kind = KindOf(DefaultFXType);
  if (kind == nullptr) return;
  if (TurretSocket.empty()) {
    // Nothing can be placed without a socket; say so once per burst, not once per shot.
    const GameObject& named = ship ? ship->gameObject() : gameObject();
    Debug::LogError(named.name() + ": WeaponController has no socket; nothing fires");
    return;
  }
  if (kind->firing == Firing::Continuous) {
    StartContinuous(*kind);
    return;
  }
  // The rate is read at each Fire: a rate set between bursts counts from the next one.
  const WeaponPool* pool = weaponPool();
  if (pool == nullptr) return;
  // The timer holds a Ref and checks it on each step, so a controller destroyed in mid-burst isn't
  // called.
  Ref<WeaponController> self(this);
  timerID = EffectTimer::AddRepeating(pool->*kind->fireRate, [self, kind] {
    if (WeaponController* c = self.get()) c->Shoot(*kind);
  });
  // The first shot leaves at once instead of waiting for the timer's first step.
  Shoot(*kind);
}

// Beams stay out after this call until DespawnBeam or the next Fire returns them. The closing
// sound depends on the type alone, so it is requested even when no beam was spawned.
void WeaponController::Stop() {
  if (timerID != -1) {
    EffectTimer::Cancel(timerID);
    timerID = -1;
  }
  if (!Continuous(DefaultFXType)) return;
  if (WeaponAudioManager* audio = WeaponAudioManager::instance.get())
    audio->Close(DefaultFXType, transform().position());
}

void WeaponController::DespawnBeam() {
  if (!Continuous(DefaultFXType)) return;
  ReturnBeams();
}

void WeaponController::ReturnBeams() {
  // Swap out first: a despawn handler must not see the list being walked.
  std::vector<Ref<Transform>> beams;
  beams.swap(SpawnedbeamT);
  for (const Ref<Transform>& beam : beams) {
    Transform* t = beam.get();
    // A beam may have been destroyed along with its socket, since it was spawned as a child of it.
    if (t == nullptr) continue;
    // A flame puts its light and heat out before it goes back.
    if (auto* flame = t->GetComponent<WeaponFlameThrower>()) flame->DoDespawn();
    TemplatePool::Despawn(t->gameObject(), 0);
  }
}

void WeaponController::ApplyDamage(Vector3 pos, Vector3 dir, GameObject* hitObject) {
  if (hitObject == nullptr || !doDamage) return;
  // Without a ship the damage is dealt as weapon index 0.
  const int weaponIndex = ship ? ship->shipIndex : 0;
  doDamage->HitDamage(pos, dir, weaponIndex, *hitObject, false);
}

void WeaponController::Shoot(const WeaponKind& kind) {
  WeaponPool* pool = weaponPool();
  if (TurretSocket.empty() || pool == nullptr) return;
  // The socket list can shrink between shots: a cursor of 3 with two sockets left goes back to 0
  // instead of reading past the end.
  if (curSocket < 0 || curSocket >= static_cast<int>(TurretSocket.size())) curSocket = 0;

  // Scatters the shots a little. The components of a unit vector lie between -1 and 1, so each
  // Euler angle does too; multiplying on the left applies the tilt after the socket's own
  // rotation.
  const Vector3 v = Random::onUnitSphere();
  const Quaternion tilt = math::Euler(v);
  Transform* s = TurretSocket[static_cast<size_t>(curSocket)].get();
  // An empty socket entry fires nothing but still uses up its turn, as the cursor advances below.
  if (s != nullptr) {
    if (TemplatePool* muzzle = (pool->*kind.muzzle).get())
      muzzle->Spawn(s->position(), s->rotation(), s);
    if (TemplatePool* shots = (pool->*kind.shot).get()) {
      // Some types start one unit ahead of the socket, along its forward axis.
      const Vector3 at = kind.ahead ? s->position() + s->forward() : s->position();
      GameObject& shot = shots->Spawn(at, tilt * s->rotation(), nullptr);
      switch (kind.firing) {
        case Firing::Projectile:
          if (auto* p = shot.GetComponent<WeaponProjectile>()) {
            p->LaunchProjectile(*this);
            if (kind.offset != nullptr) p->SetOffset(pool->*kind.offset);
          }
          break;
        case Firing::Beam:
          // The launch casts first, so it uses the offset the clone held before.
          if (auto* b = shot.GetComponent<WeaponBeam>()) {
            b->LaunchProjectile(*this);
            if (kind.offset != nullptr) b->SetOffset(pool->*kind.offset);
          }
          break;
        case Firing::ShotGun:
          if (auto* g = shot.GetComponent<WeaponShotGun>()) g->LaunchProjectile(*this);
          break;
        // Fire sends continuous types to StartContinuous, so there is nothing to launch here.
        case Firing::Continuous:
          break;
      }
    }
    if (WeaponAudioManager* audio = WeaponAudioManager::instance.get())
      audio->Shot(kind.type, s->position());
  }
  AdvanceSocket();
}

// Steps through the sockets in a ring: three sockets give 0, 1, 2, 0.
void WeaponController::AdvanceSocket() {
  curSocket += 1;
  if (curSocket >= static_cast<int>(TurretSocket.size())) curSocket = 0;
}

void WeaponController::StartContinuous(const WeaponKind& kind) {
  SpawnedbeamT.clear();
  WeaponPool* pool = weaponPool();
  TemplatePool* clones = pool != nullptr ? (pool->*kind.shot).get() : nullptr;
  if (clones == nullptr) return;
  for (const Ref<Transform>& socketRef : TurretSocket) {
    Transform* socket = socketRef.get();
    if (socket == nullptr) continue;
    // Parented to the socket, so the beam follows the turret while it burns; the repeating shots
    // are spawned without a parent.
    GameObject& clone = clones->Spawn(socket->position(), socket->rotation(), socket);
    // Recorded whether or not a launchable component is found below, so that ReturnBeams gives
    // back each clone.
    SpawnedbeamT.emplace_back(&clone.transform());
    if (auto* beam = clone.GetComponent<WeaponBeam>()) {
      beam->LaunchProjectile(*this);
    } else if (auto* bolt = clone.GetComponent<WeaponLightning>()) {
      bolt->LaunchProjectile(*this);
    } else if (auto* flame = clone.GetComponent<WeaponFlameThrower>()) {
      flame->LaunchProjectile(*this);
    }
  }
  // With no beam out, the loop would have no owner to end it, so no sound is started.
  if (SpawnedbeamT.empty()) return;
  WeaponAudioManager* audio = WeaponAudioManager::instance.get();
  if (audio == nullptr) return;
  Transform* loopParent = kind.loopUnderParent ? transform().parent() : &transform();
  // The first beam owns the one loop that serves all sockets; the sound ends when that beam's
  // object goes inactive.
  audio->Loop(kind.type, transform().position(), loopParent, SpawnedbeamT.front().get());
}

// Effect and sound are independent, so the hit sound is still requested when the pool is missing.
// A row that names an impact must be of a repeating type, because Hit asserts it.
void WeaponController::Impact(WeaponType type, Vector3 pos) {
  const WeaponKind* kind = KindOf(type);
  if (kind == nullptr || kind->impact == nullptr) return;
  if (WeaponPool* p = weaponPool()) {
    if (TemplatePool* impacts = (p->*kind->impact).get())
      impacts->Spawn(pos, math::Identity(), nullptr);
  }
  if (WeaponAudioManager* audio = WeaponAudioManager::instance.get()) audio->Hit(type, pos);
}

}  // namespace valdrek
