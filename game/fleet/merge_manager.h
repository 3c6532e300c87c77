#pragma once
// MergeManager: watches the roster for three ships of one level and, on the merge action,
// gathers them into a merge point, shrinks it away and puts one ship of the next level in
// their place, which spins once and is launched into orbit.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/fleet/ship.h"

namespace valdrek {

class GameObject;
class ParticleSystem;
class PoolManager;
class ShipManager;
class ShipsOnPlatform;
class TemplatePool;
class Transform;
template <class T>
class TypeBuilder;

class MergeManager : public Component {
 public:
  Ref<ShipManager> shipManager;
  // The gathering slots: the i-th ship of a group jumps to slot i. At least three.
  std::vector<Ref<Transform>> mergePointTarget;
  float mergeTravelDuration = 0.5f;
  Ref<Transform> mergePointMid;
  Ref<ShipsOnPlatform> shipsOnPlatform;
  Ref<TemplatePool> mergePointPool;
  Ref<ParticleSystem> mergeParticles;
  // Whether a mergeable group exists; recomputed late in each frame.
  bool hasShipsToMerge = false;
  Ref<PoolManager> poolManager;

  void Start() override;
  void LateUpdate() override;
  void checkIfMergeAvailable();

  // The merge action (the merge button's click event runs it).
  void Do_Merge();
  void MergeList(int shipIndex, std::vector<Ref<Ship>> threeShipsList);
  // A ship of this index at mergePointMid, spinning once before its launch; null without a pool.
  Transform* SpawnMergedShip(int mergeIndex);
  // Returns the object to its pool at once when it is active.
  void despawnT(Transform& t);

  static void Reflect(TypeBuilder<MergeManager>& t);

 private:
  // One merge under way: its merge point, its group's index and its three ships.
  struct Merge {
    Ref<GameObject> mergePoint;
    int shipIndex = 0;
    std::vector<Ref<Ship>> ships;
    uint64_t record = 0;  // the ship manager's record of the merge
  };
  void Vanish(const Merge& merge);
};

}  // namespace valdrek
