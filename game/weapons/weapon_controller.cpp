/*
 * Turns a weapon type into spawned shots, sounds and damage. Fire either repeats a shot step on a
 * timer, with Shoot serving one socket per call, or runs StartContinuous, which fills SpawnedbeamT
 * with a clone for each live socket. Both are driven by small step records whose member pointers
 * name templates in the shared WeaponPool and sounds in the audio manager, so adding a weapon
 * mostly means adding a record. Start must have filled the pool slot before anything can spawn. A
 * burst ends with Stop, for the timer and closing sound, and then DespawnBeam, for the clones.
 */
#include "game/weapons/weapon_controller.h"

#include <typeindex>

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

namespace valdrek {

namespace {

// Names the engine slot that holds the controllers' shared pool.
struct SharedWeaponPool {};

using Sound = void (WeaponAudioManager::*)(Vector3);
using LoopSound = void (WeaponAudioManager::*)(Vector3, Transform*, Transform*);

// Without an audio manager the weapon still works, just silently.
void PlaySound(Sound sound, Vector3 pos) {
  if (WeaponAudioManager* audio = WeaponAudioManager::instance.get()) (audio->*sound)(pos);
}

}  // namespace

// Describes one repeating weapon. The members are pointers into WeaponPool rather than templates,
// so they are resolved against the current pool at each shot.
struct WeaponController::ShotStep {
  Ref<TemplatePool> WeaponPool::*shot;
  Ref<TemplatePool> WeaponPool::*muzzle;
  float WeaponPool::*offset;  // null: the shot takes no offset
  bool ahead;                 // placed one unit in front of the socket
  ShotKind kind;
  Sound sound;
};

// Describes one continuous weapon; its sound takes two transforms besides the position, hence the
// separate LoopSound type.
struct WeaponController::ContinuousStep {
  Ref<TemplatePool> WeaponPool::*pool;
  LoopSound loop;
  bool loopUnderParent;  // the loop parent is the controller's parent, else the controller
};

// Returns null when no engine is current or no pool is set, and callers must check. The downcast
// holds because the slot's key type is local to this source, so set_weaponPool is the one writer
// and stores nothing but a WeaponPool.
WeaponPool* WeaponController::weaponPool() {
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr) return nullptr;
  return static_cast<WeaponPool*>(engine->InstanceSlot(typeid(SharedWeaponPool)).get());
}

void WeaponController::set_weaponPool(WeaponPool* pool) {
  Engine::Current().InstanceSlot(typeid(SharedWeaponPool)) = Ref<Component>(pool);
}

// Every controller that starts writes the same slot again, so the latest start decides which pool
// all of them use.
void WeaponController::Start() {
  set_weaponPool(WeaponPool::Instance.get());
}

// Fire uses the returned step both for the immediate first shot and as the timer's callback. Null
// is what sends Fire on to the continuous types, so a new repeating weapon needs a case here as
// well as in RateOf.
void (WeaponController::*WeaponController::ShotStepOf(WeaponType type))() {
  switch (type) {
    case WeaponType::Vulcan:
      return &WeaponController::Vulcan;
    case WeaponType::SoloGun:
      return &WeaponController::SoloGun;
    case WeaponType::Sniper:
      return &WeaponController::Sniper;
    case WeaponType::ShotGun:
      return &WeaponController::ShotGun;
    case WeaponType::Seeker:
      return &WeaponController::Seeker;
    case WeaponType::RailGun:
      return &WeaponController::RailGun;
    case WeaponType::PlasmaGun:
      return &WeaponController::PlasmaGun;
    case WeaponType::LaserImpulse:
      return &WeaponController::LaserImpulse;
    default:
      return nullptr;
  }
}

// The value is the timer's interval, not shots per unit of time: a larger number fires more
// slowly. Fire reads it once per burst, so a changed VulcanFireRate takes effect at the next Fire.
float WeaponController::RateOf(WeaponType type) const {
  switch (type) {
    case WeaponType::Vulcan: {
      const WeaponPool* pool = weaponPool();
      return pool != nullptr ? pool->VulcanFireRate : 0.07f;
    }
    case WeaponType::SoloGun:
      return 0.2f;
    case WeaponType::Sniper:
      return 0.3f;
    case WeaponType::ShotGun:
      return 0.3f;
    case WeaponType::Seeker:
      return 0.2f;
    case WeaponType::RailGun:
      return 0.2f;
    case WeaponType::PlasmaGun:
      return 0.2f;
    case WeaponType::LaserImpulse:
      return 0.15f;
    default:
      // Not reached from Fire, which asks for a rate just for types that have a shot step.
      return 0;
  }
}

// Safe to call during a burst: the old timer and clones go first, so two timers never run for one
// controller and no clone is left behind untracked.
void WeaponController::Fire() {
  // A controller still firing ends that first, without its closing sound.
  if (timerID != -1) {
    EffectTimer::Cancel(timerID);
    timerID = -1;
  }
  // Calls ReturnBeams directly rather than DespawnBeam, so leftovers go back even if DefaultFXType
  // has since changed to a repeating weapon.
  if (!SpawnedbeamT.empty()) ReturnBeams();

  const int type = static_cast<int>(DefaultFXType);
  // The type is checked after the cleanup, so an out-of-range value still ends the previous burst
  // but starts none.
  if (type < 0 || type >= kWeaponTypeCount) return;
  if (TurretSocket.empty()) {
    // Nothing can be placed without a socket; say so once per burst, not once per shot.
    const GameObject& named = ship ? ship->gameObject() : gameObject();
    Debug::LogError(named.name() + ": WeaponController has no socket; nothing fires");
    return;
  }

  if (auto step = ShotStepOf(DefaultFXType)) {
    Ref<WeaponController> self(this);
    // The timer covers the later shots; the direct call below fires the first without waiting for
    // an interval. Holding a Ref makes a tick after the controller's destruction harmless.
    timerID = EffectTimer::AddRepeating(RateOf(DefaultFXType), [self, step] {
      if (WeaponController* c = self.get()) (c->*step)();
    });
    (this->*step)();
    return;
  }
  switch (DefaultFXType) {
    case WeaponType::PlasmaBeam:
      PlasmaBeam();
      break;
    case WeaponType::PlasmaBeamHeavy:
      PlasmaBeamHeavy();
      break;
    case WeaponType::LightningGun:
      LightningGun();
      break;
    case WeaponType::FlameRed:
      FlameRed();
      break;
    default:
      break;
  }
}

// Ends the repeat timer and, for continuous types, plays the closing sound, chosen from
// DefaultFXType alone. Clones stay in place until DespawnBeam, which WeaponFire calls right after
// this.
void WeaponController::Stop() {
  if (timerID != -1) {
    EffectTimer::Cancel(timerID);
    timerID = -1;
  }
  const Vector3 pos = transform().position();
  switch (DefaultFXType) {
    case WeaponType::PlasmaBeam:
      PlaySound(&WeaponAudioManager::PlasmaBeamClose, pos);
      break;
    case WeaponType::PlasmaBeamHeavy:
      PlaySound(&WeaponAudioManager::PlasmaBeamHeavyClose, pos);
      break;
    case WeaponType::LightningGun:
      PlaySound(&WeaponAudioManager::LightningGunClose, pos);
      break;
    case WeaponType::FlameRed:
      PlaySound(&WeaponAudioManager::FlameGunClose, pos);
      break;
    default:
      break;
  }
}

// Does nothing for repeating types, whose shots are not tracked here and end by themselves.
void WeaponController::DespawnBeam() {
  if (!IsContinuous(DefaultFXType)) return;
  ReturnBeams();
}

void WeaponController::ReturnBeams() {
  // Swap out first: a despawn handler must not see the list being walked.
  std::vector<Ref<Transform>> beams;
  beams.swap(SpawnedbeamT);
  for (const Ref<Transform>& beam : beams) {
    Transform* t = beam.get();
    // A clone destroyed along with its socket leaves an empty Ref, which is skipped.
    if (t == nullptr) continue;
    // A flame gets its own DoDespawn while it is still active, before the pool takes the object
    // back.
    if (DefaultFXType == WeaponType::FlameRed) {
      if (auto* flame = t->GetComponent<WeaponFlameThrower>()) flame->DoDespawn();
    }
    TemplatePool::Despawn(t->gameObject(), 0);
  }
}

// The way back for hits: WeaponBeam calls it with the surface normal as dir. A missing target or
// intake drops the hit, and a controller without a ship reports index 0.
void WeaponController::ApplyDamage(Vector3 pos, Vector3 dir, GameObject* hitObject) {
  if (hitObject == nullptr || !doDamage) return;
  const int weaponIndex = ship ? ship->shipIndex : 0;
  doDamage->HitDamage(pos, dir, weaponIndex, *hitObject, false);
}

// --- Shot steps ----------------------------------------------------------------------------

void WeaponController::Shoot(const ShotStep& step) {
  WeaponPool* pool = weaponPool();
  if (TurretSocket.empty() || pool == nullptr) return;
  // The socket list is public and can shrink between shots: index 3 with two sockets left restarts
  // at 0 instead of reading past the end.
  if (curSocket < 0 || curSocket >= static_cast<int>(TurretSocket.size())) curSocket = 0;

  // A random unit vector is reused as three Euler angles, each between -1 and 1, which scatters
  // shots around the socket's rotation.
  const Vector3 v = Random::onUnitSphere();
  const Quaternion tilt = math::Euler(v);
  Transform* s = TurretSocket[static_cast<size_t>(curSocket)].get();
  // An empty socket gives no shot and no sound, but the index still advances below, so the burst
  // moves on to the next socket.
  if (s != nullptr) {
    // The muzzle effect is parented to the socket and follows the ship, while the shot itself gets
    // no parent and is not dragged along by later turns.
    if (TemplatePool* muzzle = (pool->*step.muzzle).get())
      muzzle->Spawn(s->position(), s->rotation(), s);
    if (TemplatePool* shots = (pool->*step.shot).get()) {
      // With a socket at z = 5 facing +z, an ahead shot appears at z = 6.
      const Vector3 at = step.ahead ? s->position() + s->forward() : s->position();
      GameObject& shot = shots->Spawn(at, tilt * s->rotation(), nullptr);
      switch (step.kind) {
        case ShotKind::Projectile:
          if (auto* p = shot.GetComponent<WeaponProjectile>()) {
            p->LaunchProjectile(*this);
            // Set after the launch, so LaunchProjectile must not count on this shot's offset.
            if (step.offset != nullptr) p->SetOffset(pool->*step.offset);
          }
          break;
        case ShotKind::Beam:
          // The launch casts first, so it uses the offset the clone held before.
          if (auto* b = shot.GetComponent<WeaponBeam>()) {
            b->LaunchProjectile(*this);
            if (step.offset != nullptr) b->SetOffset(pool->*step.offset);
          }
          break;
        case ShotKind::ShotGun:
          if (auto* g = shot.GetComponent<WeaponShotGun>()) g->LaunchProjectile(*this);
          break;
      }
    }
    // Plays even when the muzzle or shot template is missing, since it depends on the socket
    // alone.
    PlaySound(step.sound, s->position());
  }
  AdvanceSocket();
}

// With three sockets the shots come from 0, 1, 2 and then 0 again.
void WeaponController::AdvanceSocket() {
  curSocket += 1;
  if (curSocket >= static_cast<int>(TurretSocket.size())) curSocket = 0;
}

void WeaponController::Vulcan() {
  Shoot({&WeaponPool::vulcanProjectile, &WeaponPool::vulcanMuzzle, &WeaponPool::vulcanOffset, true,
         ShotKind::Projectile, &WeaponAudioManager::VulcanShot});
}
void WeaponController::SoloGun() {
  Shoot({&WeaponPool::soloGunProjectile, &WeaponPool::soloGunMuzzle, &WeaponPool::soloGunOffset,
         true, ShotKind::Projectile, &WeaponAudioManager::SoloGunShot});
}
void WeaponController::Sniper() {
  Shoot({&WeaponPool::sniperBeam, &WeaponPool::sniperMuzzle, &WeaponPool::sniperOffset, false,
         ShotKind::Beam, &WeaponAudioManager::SniperShot});
}
// The null offset here is why Shoot tests step.offset before use; the shot gun branch never reads
// it.
void WeaponController::ShotGun() {
  Shoot({&WeaponPool::shotGunProjectile, &WeaponPool::shotGunMuzzle, nullptr, false,
         ShotKind::ShotGun, &WeaponAudioManager::ShotGunShot});
}
void WeaponController::Seeker() {
  Shoot({&WeaponPool::seekerProjectile, &WeaponPool::seekerMuzzle, &WeaponPool::seekerOffset, false,
         ShotKind::Projectile, &WeaponAudioManager::SeekerShot});
}
// Starts at the socket itself, because a beam casts and draws from its own position and a shift
// ahead would skip targets right in front of the muzzle.
void WeaponController::RailGun() {
  Shoot({&WeaponPool::railgunBeam, &WeaponPool::railgunMuzzle, &WeaponPool::railgunOffset, false,
         ShotKind::Beam, &WeaponAudioManager::RailGunShot});
}
void WeaponController::PlasmaGun() {
  // The plasma gun's group has no offset of its own; it takes the plasma beam's.
  Shoot({&WeaponPool::plasmagunProjectile, &WeaponPool::plasmagunMuzzle, &WeaponPool::plasmaOffset,
         false, ShotKind::Projectile, &WeaponAudioManager::PlasmaGunShot});
}
void WeaponController::LaserImpulse() {
  Shoot({&WeaponPool::laserImpulseProjectile, &WeaponPool::laserImpulseMuzzle,
         &WeaponPool::laserImpulseOffset, false, ShotKind::Projectile,
         &WeaponAudioManager::LaserImpulseShot});
}

// --- Continuous starts ---------------------------------------------------------------------

void WeaponController::StartContinuous(const ContinuousStep& step) {
  SpawnedbeamT.clear();
  WeaponPool* pool = weaponPool();
  // A missing pool and a missing template end the same way: no clones and no loop sound.
  TemplatePool* clones = pool != nullptr ? (pool->*step.pool).get() : nullptr;
  if (clones == nullptr) return;
  // Unlike Shoot, this serves all sockets at once and leaves curSocket alone.
  for (const Ref<Transform>& socketRef : TurretSocket) {
    Transform* socket = socketRef.get();
    if (socket == nullptr) continue;
    // Parented to the socket, so the beam turns and moves with the ship while it lasts.
    GameObject& clone = clones->Spawn(socket->position(), socket->rotation(), socket);
    // Tracked before the launch and whatever component it carries, so ReturnBeams can give back
    // even a clone that none of the branches below recognises.
    SpawnedbeamT.emplace_back(&clone.transform());
    if (auto* beam = clone.GetComponent<WeaponBeam>()) {
      beam->LaunchProjectile(*this);
    } else if (auto* bolt = clone.GetComponent<WeaponLightning>()) {
      bolt->LaunchProjectile(*this);
    } else if (auto* flame = clone.GetComponent<WeaponFlameThrower>()) {
      flame->LaunchProjectile(*this);
    }
  }
  // Without a live socket there is nothing to hear, and front() on an empty list would be
  // undefined.
  if (SpawnedbeamT.empty()) return;
  WeaponAudioManager* audio = WeaponAudioManager::instance.get();
  if (audio == nullptr) return;
  // One loop sounds for the whole weapon however many sockets it has, and the first clone is
  // passed as the object it belongs to. For a controller at the scene root, parent() may be null.
  Transform* loopParent = step.loopUnderParent ? transform().parent() : &transform();
  (audio->*step.loop)(transform().position(), loopParent, SpawnedbeamT.front().get());
}

void WeaponController::PlasmaBeam() {
  StartContinuous({&WeaponPool::plasmaBeam, &WeaponAudioManager::PlasmaBeamLoop, true});
}
void WeaponController::PlasmaBeamHeavy() {
  StartContinuous({&WeaponPool::plasmaBeamHeavy, &WeaponAudioManager::PlasmaBeamHeavyLoop, true});
}
void WeaponController::LightningGun() {
  StartContinuous({&WeaponPool::lightningGunBeam, &WeaponAudioManager::LightningGunLoop, false});
}
void WeaponController::FlameRed() {
  StartContinuous({&WeaponPool::flameRed, &WeaponAudioManager::FlameGunLoop, false});
}

// --- Impacts -------------------------------------------------------------------------------

void WeaponController::Impact(Ref<TemplatePool> WeaponPool::*pool, Sound hit, Vector3 pos) {
  // Effect and sound are independent: without a pool or template the hit is still heard. The
  // effect has no parent and no rotation, so it stays where the hit was.
  if (WeaponPool* p = weaponPool()) {
    if (TemplatePool* impacts = (p->*pool).get()) impacts->Spawn(pos, math::Identity(), nullptr);
  }
  PlaySound(hit, pos);
}

void WeaponController::VulcanImpact(Vector3 pos) {
  Impact(&WeaponPool::vulcanImpact, &WeaponAudioManager::VulcanHit, pos);
}
void WeaponController::SoloGunImpact(Vector3 pos) {
  Impact(&WeaponPool::soloGunImpact, &WeaponAudioManager::SoloGunHit, pos);
}
// This and RailgunImpact are called from WeaponBeam::Raycast, with the point already lifted off
// the surface by the beam's offset.
void WeaponController::SniperImpact(Vector3 pos) {
  Impact(&WeaponPool::sniperImpact, &WeaponAudioManager::SniperHit, pos);
}
void WeaponController::SeekerImpact(Vector3 pos) {
  Impact(&WeaponPool::seekerImpact, &WeaponAudioManager::SeekerHit, pos);
}
void WeaponController::RailgunImpact(Vector3 pos) {
  Impact(&WeaponPool::railgunImpact, &WeaponAudioManager::RailGunHit, pos);
}
void WeaponController::PlasmaGunImpact(Vector3 pos) {
  Impact(&WeaponPool::plasmagunImpact, &WeaponAudioManager::PlasmaGunHit, pos);
}
void WeaponController::LaserImpulseImpact(Vector3 pos) {
  Impact(&WeaponPool::laserImpulseImpact, &WeaponAudioManager::LaserImpulseHit, pos);
}

}  // namespace valdrek
