/*
 * Turns three ships of one index into one ship of the next. Do_Merge gets a group from the ship
 * manager and passes it to MergeList, which takes the ships off the roster, sends them to the
 * gathering slots and shrinks the merge point. When the shrink completes, Vanish spawns the merged
 * ship and despawns the three old ones; the new ship's spin ends in its launch through
 * shipsOnPlatform. The steps share a Merge value that the callback carries, so a second merge can
 * start before the first has ended.
 */
#include "game/fleet/merge_manager.h"

#include "engine/content/registration.h"
#include "engine/core/class_instance.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_system.h"
#include "engine/pool/template_pool.h"
#include "engine/tween/tweens.h"
#include "game/core/feedback/pool_manager.h"
#include "game/core/level/game_play_manager.h"
#include "game/fleet/ship_manager.h"
#include "game/fleet/ships_on_platform.h"
#include "game/weapons/weapon_fire.h"

namespace valdrek {

void MergeManager::Start() {
  poolManager = PoolManager::Instance;
}

void MergeManager::LateUpdate() {
  checkIfMergeAvailable();
}

void MergeManager::checkIfMergeAvailable() {
  // The search refuses a group of the highest index, so the flag can be false with three equal
  // ships in orbit.
  hasShipsToMerge = shipManager && shipManager->FindThreeShipsWithSameIndex().found;
}

void MergeManager::Do_Merge() {
  // The win reset hides the ships but keeps the roster entries, so the search could still find a
  // group after the win.
  if (GamePlayManager* gp = GamePlayManager::Instance.get(); gp != nullptr && gp->hasWonLevel)
    return;
  if (!shipManager) return;
  // Asked afresh: the flag of the last frame may trail the roster.
  ShipTriple found = shipManager->FindThreeShipsWithSameIndex();
  if (!found.found) return;
  MergeList(found.shipIndex, found.ships);
}

void MergeManager::MergeList(int shipIndex, std::vector<Ref<Ship>> threeShipsList) {
  // Tested before anything changes: a record opened without a merge to finish it would stay in the
  // saved fleet.
  if (!mergePointPool || !mergePointMid || mergePointTarget.size() < 3) return;
  Merge merge;
  merge.shipIndex = shipIndex;
  merge.ships = std::move(threeShipsList);
  // Until the merged ship arrives the merge stands for it in the saved fleet.
  if (shipManager) merge.record = shipManager->mergeStarted(shipIndex + 1);
  GameObject& point =
      mergePointPool->Spawn(mergePointMid->position(), mergePointMid->rotation(), &transform());
  // A pooled point may come back at the scale 0 that an earlier merge left on it.
  point.transform().set_localScale(Vector3(1));
  merge.mergePoint = &point;
  const Ref<GameObject> pointRef(&point);

  for (size_t i = 0; i < merge.ships.size() && i < 3; ++i) {
    Ship* ship = merge.ships[i].get();
    if (ship == nullptr) continue;
    Transform& t = ship->transform();
    if (WeaponFire* fire = ship->GetComponent<WeaponFire>()) fire->StopAutoFire();
    ship->isActive = false;
    // Off the roster now, so the next search cannot pick the ship again. In a save the record
    // stands in: three ships of index 2 count as one of index 3.
    if (shipManager) shipManager->removeShipFromList(t);
    t.SetParent(nullptr, true);
    Transform* slot = mergePointTarget[i].get();
    if (slot == nullptr) continue;
    DOJump(t, slot->position(), 4, 1, mergeTravelDuration);
    const Ref<Transform> shipRef(&t);
    // Once turned into its slot, the ship becomes a child of the merge point and shrinks with it.
    DORotateQuaternion(t, slot->rotation(), mergeTravelDuration).OnComplete([shipRef, pointRef] {
      if (shipRef && pointRef) shipRef->SetParent(&pointRef->transform(), true);
    });
  }

  const Ref<MergeManager> self(this);
  // The delay outlasts the travel, so the ships are attached before the shrink begins. With a
  // travel of 0.5 it starts at 0.51 seconds and ends at 0.81.
  DOScale(point.transform(), Vector3(0), 0.3f)
      .SetEase(TweenEase::Linear)
      .SetDelay(mergeTravelDuration + 0.01f)
      .OnComplete([self, merge] {
        if (self) self->Vanish(merge);
      });
}

void MergeManager::Vanish(const Merge& merge) {
  if (mergeParticles) mergeParticles->Play();
  if (Transform* merged = SpawnMergedShip(merge.shipIndex + 1)) {
    // Links the record to this ship; addShipToList drops the record by that link. Without it a
    // save would count the ship twice after its arrival.
    if (shipManager) shipManager->mergedShipSpawned(merge.record, *merged);
  }
  bool first = true;
  for (const auto& ship : merge.ships) {
    if (!ship) continue;
    Transform& t = ship->transform();
    t.SetParent(nullptr, true);
    if (WeaponFire* fire = ship->GetComponent<WeaponFire>()) fire->StopAutoFire();
    TemplatePool::Despawn(ship->gameObject(), 0);
    // The three ships share one point, so it is despawned once, beside the first ship that still
    // exists.
    if (first && merge.mergePoint) despawnT(merge.mergePoint->transform());
    first = false;
  }
}

Transform* MergeManager::SpawnMergedShip(int mergeIndex) {
  if (!poolManager || !mergePointMid) return nullptr;
  Transform* ship = poolManager->SpawnShip(mergeIndex, *mergePointMid);
  if (ship == nullptr) return nullptr;
  const Ref<MergeManager> self(this);
  const Ref<Transform> shipRef(ship);
  // The launch waits for the end of the spin because JumpIntoOrbit starts its own rotation tween
  // on the ship.
  DORotate(*ship, Vector3(0, 0, 360), 1, TweenRotateMode::LocalAxisAdd)
      .SetEase(TweenEase::InOutSine)
      .OnComplete([self, shipRef] {
        if (self && shipRef && self->shipsOnPlatform)
          self->shipsOnPlatform->LaunchMergedShip(*shipRef);
      });
  return ship;
}

void MergeManager::despawnT(Transform& t) {
  if (t.gameObject().activeSelf()) TemplatePool::Despawn(t.gameObject(), 0);
}

void MergeManager::Reflect(TypeBuilder<MergeManager>& t) {
  t.Field("shipManager", &MergeManager::shipManager)
      .Field("mergePointTarget", &MergeManager::mergePointTarget)
      .Field("mergeTravelDuration", &MergeManager::mergeTravelDuration)
      .Field("mergePointMid", &MergeManager::mergePointMid)
      .Field("shipsOnPlatform", &MergeManager::shipsOnPlatform)
      .Field("mergePointPool", &MergeManager::mergePointPool)
      .Field("mergeParticles", &MergeManager::mergeParticles)
      .Method("Do_Merge", &MergeManager::Do_Merge)
      .Validate([](const MergeManager& m) -> std::string {
        // With fewer slots MergeList returns at its first test and no merge happens.
        if (m.mergePointTarget.size() >= 3) return "";
        return "mergePointTarget holds " + std::to_string(m.mergePointTarget.size()) +
               " slots; a merge gathers three ships";
      });
}

}  // namespace valdrek
