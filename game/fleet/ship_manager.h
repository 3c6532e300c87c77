#pragma once
// ShipManager: the roster of ships in orbit and its saved form, the merge search, the win
// reset, and at every scene load the relaunch of the saved fleet.
//
// A save keeps every ship the player owns, also those between two states: the saved list holds
// the roster in roster order, then the bought ships in flight, then the result of each merge
// under way (its merged index, in place of the three ships it took), then the saved ships that
// the restore has not relaunched yet. After the win the saved form stays empty until the reload.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/class_instance.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/core/level/win_reset.h"
#include "game/core/saving/i_saveable.h"
#include "game/fleet/ship.h"

namespace valdrek {

class PoolManager;
class ShipsOnPlatform;
template <class T>
class TypeBuilder;

// The answer of the merge search: whether a group was found, its ship index and its first
// three ships in roster order.
struct ShipTriple {
  bool found = false;
  int shipIndex = 0;
  std::vector<Ref<Ship>> ships;
};

class ShipManager : public WinReset, public ISaveable {
 public:
  static constexpr ClassInstance<ShipManager> Instance{};
  // The most ships a save keeps, far beyond any fleet of one level; a longer saved list is a
  // damaged value.
  static constexpr size_t kMaxSavedShips = 1000;

  std::vector<Ref<Ship>> ShipsInOrbit;
  std::vector<Ref<Transform>> ShipsInOrbit_transforms;
  // The roster's ship indices in roster order.
  std::vector<int> SavedShips;
  Ref<ShipsOnPlatform> shipsOnPlatform;
  Ref<PoolManager> poolManager;

  void Awake() override;
  void Start() override;

  void addShipToList(Transform& shipT);
  void removeShipFromList(Transform& shipT);
  void updateSavedShips();
  ShipTriple FindThreeShipsWithSameIndex() const;
  // Stops and hides the fleet and empties the saved form; the roster keeps its entries.
  void winReset() override;

  // Ships on their way into orbit, which the roster does not hold yet. A bought ship is in
  // flight from leaving the platform until it reaches its ring.
  void shipLeftPlatform(Transform& shipT);
  // A merge under way counts as its merged ship from its first step until that ship arrives;
  // the merged ship is named once it has been spawned.
  uint64_t mergeStarted(int mergedIndex);
  void mergedShipSpawned(uint64_t merge, Transform& mergedShip);
  // What a save writes under "SavedShips" (see the header comment), at most kMaxSavedShips.
  std::vector<int> fleetToSave() const;

  std::string ID() override { return SaveableIdOf(*this); }
  void CaptureState() override;
  void RestoreState() override;

  static void Reflect(TypeBuilder<ShipManager>& t);

 private:
  struct MergeUnderWay {
    uint64_t id = 0;
    int mergedIndex = 0;
    Ref<Transform> mergedShip;
  };

  Routine delayedSpawnSavedShips();
  int maxShipIndex() const;

  std::vector<Ref<Transform>> shipsInFlight_;
  std::vector<MergeUnderWay> mergesUnderWay_;
  // The restore routine's copy of the saved fleet: the ships not relaunched yet.
  std::vector<int> shipsToRelaunch_;
  uint64_t nextMerge_ = 1;
  // Set by the win reset: the fleet of a won level is not carried into the next one.
  bool savedFormClosed_ = false;
};

}  // namespace valdrek
