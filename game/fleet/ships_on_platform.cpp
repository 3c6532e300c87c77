/*
 * Keeps a queue of ships on the launch platform and brings new, merged and saved ships to a planet
 * ring. LaunchNewShip retires the front ship, spawns the one that flies and sends it along the
 * waypoints, then through JumpIntoOrbit to ArriveInOrbit, where it joins the roster and opens
 * fire. A merged ship enters this chain at the jump, while a saved one is put on its ring at once.
 * SpawnShipIndex picks the ship for both the queue and the launch, and it is the one value saved
 * here.
 */
#include "game/fleet/ships_on_platform.h"

#include "engine/content/registration.h"
#include "engine/core/class_instance.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/pool/template_pool.h"
#include "engine/storage/save_file.h"
#include "engine/tween/tweens.h"
#include "game/core/feedback/pool_manager.h"
#include "game/core/level/game_manager.h"
#include "game/core/level/game_play_manager.h"
#include "game/fleet/ship_add_path.h"
#include "game/fleet/ship_manager.h"
#include "game/fleet/ships_fx.h"
#include "game/planet/planet_ring.h"

namespace valdrek {

void ShipsOnPlatform::Start() {
  // Taken before the loop, since AddToQueue adds nothing without a pool manager.
  poolManager = PoolManager::Instance;
  shipManager = ShipManager::Instance;
  for (int i = 0; i < shipCount; ++i) AddToQueue();
}

void ShipsOnPlatform::AddToQueue() {
  // Testing draws into SpawnShipIndex itself, so the next launch and the next save use the drawn
  // index too.
  if (isTesting) SpawnShipIndex = Random::Range(0, 12);
  if (!poolManager || !PlatformSpawnPos) return;
  Transform* ship = poolManager->SpawnShip(SpawnShipIndex, *PlatformSpawnPos);
  if (ship == nullptr) return;
  shipsOnPlatform.emplace_back(ship);
  ArrangeQueueObjects();
}

void ShipsOnPlatform::ArrangeQueueObjects() {
  if (!TargetPos) return;
  const Vector3 front = TargetPos->position();
  // Counts live ships, so a missing entry leaves no gap. With a spacing of 2 and the front at z
  // 10, three ships go to z 10, 8 and 6, starting after 0, 0.05 and 0.1 seconds.
  int k = 0;
  for (const auto& ship : shipsOnPlatform) {
    if (!ship) continue;
    // Along the world's negative Z axis, whichever way the front slot faces.
    DOMove(*ship, front - Vector3(0, 0, 1) * queueSpacing * static_cast<float>(k), movementDuration)
        .SetEase(TweenEase::InOutSine)
        .SetDelay(static_cast<float>(k) * 0.05f);
    ++k;
  }
}

void ShipsOnPlatform::RemoveFromQueue() {
  if (shipsOnPlatform.empty()) return;
  const Ref<Transform> front = shipsOnPlatform.front();
  shipsOnPlatform.erase(shipsOnPlatform.begin());
  if (front) {
    if (ShipsFX* fx = front->GetComponent<ShipsFX>()) fx->SetToOriginalScale();
    // A queue move may still be running; left alive, it could go on moving the object after the
    // pool has handed it out again.
    Tweens::Kill(*front, false);
    TemplatePool::Despawn(front->gameObject(), 0);
  }
  ArrangeQueueObjects();
}

void ShipsOnPlatform::LaunchNewShip() {
  if (!CanLaunch()) return;
  // The queued ship does not fly itself. A ship of the present SpawnShipIndex is spawned at the
  // front slot instead, so a queue filled before the index changed does not decide what is
  // launched.
  RemoveFromQueue();
  if (poolManager && TargetPos) {
    if (Transform* ship = poolManager->SpawnShip(SpawnShipIndex, *TargetPos)) {
      // Reported before the flight starts, so a save made on the way counts the ship; the roster
      // takes it in ArriveInOrbit.
      if (shipManager) shipManager->shipLeftPlatform(*ship);
      doFollowPath(*ship);
    }
  }
  Ref<ShipsOnPlatform> self(this);
  // This tween moves nothing and serves as a timer: the queue closes up at once and gets its new
  // last ship half a second later.
  DOVirtualFloat(0, 1, 0.5f, {}).OnComplete([self] {
    if (self) self->AddToQueue();
  });
}

void ShipsOnPlatform::doFollowPath(Transform& shipT) {
  if (ShipsFX* fx = shipT.GetComponent<ShipsFX>()) fx->launchedShip();
  std::vector<Vector3> waypoints;
  // A copy, because the list is moved into DOPath below and the path component needs its own for
  // the next launch.
  if (shipAddPath) waypoints = shipAddPath->waypoints;
  Ref<ShipsOnPlatform> self(this);
  Ref<Transform> ship(&shipT);
  DOPath(shipT, std::move(waypoints), flyDuration, pathType, pathMode, resolution)
      .SetEase(ease)
      .SetLookAt(0.01f)
      .OnComplete([self, ship] {
        if (self && ship) self->JumpIntoOrbit(*ship, 2);
      });
}

void ShipsOnPlatform::JumpIntoOrbit(Transform& ship, float jumpPower) {
  PlanetRing* ring = GetRandomRing();
  if (ring == nullptr || !ring->orbitPositionTarget || !ring->orbitRotationTarget) {
    // The ship stays where it is and still counts as in flight, so a save keeps it.
    Debug::LogError("ShipsOnPlatform on '" + gameObject().name() +
                    "': no orbit ring to put a ship on");
    return;
  }
  const ShipsFX* fx = ship.GetComponent<ShipsFX>();
  const Vector3 orbitScale = fx != nullptr ? fx->orbitScale : Vector3(1);
  // The target's world position is used relative to the ship's parent, the pool manager,
  // which sits at the world origin.
  DOLocalJump(ship, ring->orbitPositionTarget->position(), jumpPower, 1, jumpTime);
  // The scale is reached at half the jump: with a jumpTime of 1, after 0.5 seconds.
  DOScale(ship, orbitScale, jumpTime * 0.5f).SetEase(TweenEase::Linear);
  Ref<ShipsOnPlatform> self(this);
  Ref<Transform> shipRef(&ship);
  Ref<PlanetRing> ringRef(ring);
  // Arrival hangs on this turn, which lasts as long as the jump. A change to one duration must be
  // made to the other, or the ship is attached to its ring too early or too late.
  DORotateQuaternion(ship, ring->orbitRotationTarget->rotation(), jumpTime)
      .SetEase(TweenEase::InOutSine)
      .OnComplete([self, shipRef, ringRef] {
        if (self && shipRef && ringRef) self->ArriveInOrbit(*shipRef, *ringRef);
      });
}

void ShipsOnPlatform::ArriveInOrbit(Transform& ship, PlanetRing& ring) {
  ship.SetParent(&ring.transform(), true);
  // Also ends the ship's in-flight entry or merge record, so a save counts it once.
  if (shipManager) shipManager->addShipToList(ship);
  if (ShipsFX* fx = ship.GetComponent<ShipsFX>()) fx->shipInOrbit();
}

void ShipsOnPlatform::LaunchMergedShip(Transform& mergedShip) {
  if (ShipsFX* fx = mergedShip.GetComponent<ShipsFX>()) fx->launchedShip();
  // No waypoint path here: the ship jumps from where it spun, with a power of 5 against the 2 used
  // after a flight.
  JumpIntoOrbit(mergedShip, 5);
}

void ShipsOnPlatform::LaunchSavedShips(int savedShipIndex) {
  PlanetRing* ring = GetRandomRing();
  if (ring == nullptr || !ring->orbitPositionTarget || !ring->orbitRotationTarget || !poolManager) {
    Debug::LogError("ShipsOnPlatform on '" + gameObject().name() +
                    "': no orbit ring to put a saved ship on");
    return;
  }
  // Placed without tweens, so the ship is never in flight: it is on the roster when this call
  // returns.
  Transform* ship = poolManager->SpawnShip(savedShipIndex, *ring->orbitPositionTarget);
  if (ship == nullptr) return;
  ship->set_rotation(ring->orbitRotationTarget->rotation());
  if (ShipsFX* fx = ship->GetComponent<ShipsFX>()) fx->shipInOrbit();
  ship->SetParent(&ring->transform(), true);
  if (shipManager) shipManager->addShipToList(*ship);
}

std::vector<Ref<PlanetRing>>& ShipsOnPlatform::rings() {
  // Drops refs whose ring is gone. The level is searched when none is left, so rings already
  // listed take precedence over those found under levelParent.
  std::erase_if(planetRings, [](const Ref<PlanetRing>& r) { return !r; });
  if (planetRings.empty()) {
    GameManager* gm = GameManager::Instance.get();
    if (gm != nullptr && gm->levelParent) {
      for (PlanetRing* r : gm->levelParent->GetComponentsInChildren<PlanetRing>())
        planetRings.emplace_back(r);
    }
  }
  return planetRings;
}

PlanetRing* ShipsOnPlatform::GetRandomRing() {
  auto& all = rings();
  const int count = static_cast<int>(all.size());
  if (count == 0) return nullptr;
  int index = 0;
  // With one ring there is nothing else to choose.
  if (count > 1) {
    // Draws until the ring differs from the last one, which can end because there are at least
    // two. With three rings and a last index of 1, the result is 0 or 2.
    do {
      index = Random::Range(0, count);
    } while (index == lastIndex);
  }
  lastIndex = index;
  selectedIndices.push_back(index);
  if (static_cast<int>(selectedIndices.size()) == count) selectedIndices.clear();
  return all[static_cast<size_t>(index)].get();
}

PoolManager* ShipsOnPlatform::pools() {
  if (poolManager) return poolManager.get();
  // The restore at wake may come before the pool manager's wake step.
  if (PoolManager* pm = PoolManager::Instance.get()) return pm;
  // The search by type does not depend on Instance having been set.
  const std::vector<PoolManager*> found = Engine::Current().FindObjectsOfType<PoolManager>();
  return found.empty() ? nullptr : found.front();
}

bool ShipsOnPlatform::CanLaunch() {
  if (GamePlayManager* gp = GamePlayManager::Instance.get(); gp != nullptr && gp->hasWonLevel)
    return false;
  const PoolManager* pm = pools();
  // LaunchNewShip asks this before it touches the queue, so a refused launch leaves the front ship
  // in place.
  return pm != nullptr && TargetPos && pm->HasShipPool(SpawnShipIndex);
}

void ShipsOnPlatform::CaptureState() {
  Engine::Current().saveFile().SaveInt(ID() + "SpawnShipIndex", SpawnShipIndex);
}

void ShipsOnPlatform::RestoreState() {
  SaveFile& f = Engine::Current().saveFile();
  // Must match the key written by CaptureState, or the saved index is not found.
  const std::string key = ID() + "SpawnShipIndex";
  const std::optional<int> v = f.LoadInt(key);
  // Without a saved value, or with one refused below, SpawnShipIndex stays as it was.
  if (!v) return;
  // An index without a ship pool (a save of another build, or a damaged one) would make
  // every purchase pay for a ship that never flies.
  const PoolManager* pm = pools();
  if (pm == nullptr || !pm->HasShipPool(*v)) {
    f.ReportDamaged(key, "ship index " + std::to_string(*v) + ", which has no ship pool");
    return;
  }
  SpawnShipIndex = *v;
}

void ShipsOnPlatform::Reflect(TypeBuilder<ShipsOnPlatform>& t) {
  t.Field("PlatformSpawnPos", &ShipsOnPlatform::PlatformSpawnPos)
      .Field("TargetPos", &ShipsOnPlatform::TargetPos)
      .Field("movementDuration", &ShipsOnPlatform::movementDuration)
      .Field("queueSpacing", &ShipsOnPlatform::queueSpacing)
      .Field("shipCount", &ShipsOnPlatform::shipCount)
      .Field("shipAddPath", &ShipsOnPlatform::shipAddPath)
      .Field("flyDuration", &ShipsOnPlatform::flyDuration)
      .Field("pathType", &ShipsOnPlatform::pathType)
      .Field("pathMode", &ShipsOnPlatform::pathMode)
      .Field("resolution", &ShipsOnPlatform::resolution)
      .Field("ease", &ShipsOnPlatform::ease)
      .Field("planetRings", &ShipsOnPlatform::planetRings)
      .Field("jumpTime", &ShipsOnPlatform::jumpTime)
      .Field("SpawnShipIndex", &ShipsOnPlatform::SpawnShipIndex)
      .Field("isTesting", &ShipsOnPlatform::isTesting)
      .Method("LaunchNewShip", &ShipsOnPlatform::LaunchNewShip)
      .Method("AddToQueue", &ShipsOnPlatform::AddToQueue);
}

}  // namespace valdrek
