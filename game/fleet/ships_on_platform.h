#pragma once
// ShipsOnPlatform: the launch platform. It shows a queue of ready ships; a launch sends the
// front one along the path and onto an orbit ring, where it joins the roster and fires, and
// the queue gets a new ship half a second later. It also puts merged ships and, at start-up,
// the saved fleet into orbit. Every way into orbit draws its ring through GetRandomRing,
// which never repeats the ring chosen just before.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_modes.h"
#include "game/core/saving/i_saveable.h"

namespace valdrek {

class PlanetRing;
class PoolManager;
class ShipAddPath;
class ShipManager;
class Transform;
template <class T>
class TypeBuilder;

class ShipsOnPlatform : public Component, public ISaveable {
 public:
  Ref<Transform> PlatformSpawnPos;
  // The front slot of the queue and the launch point.
  Ref<Transform> TargetPos;
  // The queue, front first.
  std::vector<Ref<Transform>> shipsOnPlatform;
  float movementDuration = 1;
  float queueSpacing = 1.5f;
  int shipCount = 5;
  Ref<ShipAddPath> shipAddPath;
  float flyDuration = 0;
  TweenPathType pathType = TweenPathType::Linear;
  TweenPathMode pathMode = TweenPathMode::Ignore;
  int resolution = 10;
  TweenEase ease = TweenEase::Unset;
  // The rings ships are launched into. The game scene leaves it empty: the rings come with
  // the level template, and the platform takes those of the level in play.
  std::vector<Ref<PlanetRing>> planetRings;
  float jumpTime = 0.5f;
  int SpawnShipIndex = 1;
  Ref<ShipManager> shipManager;
  Ref<PoolManager> poolManager;
  int lastIndex = -1;
  std::vector<int> selectedIndices;
  // Test switch: every queue refill draws a random ship index.
  bool isTesting = false;

  void Start() override;

  // The launch of a bought ship (the add-ship button's click event runs it).
  void LaunchNewShip();
  // Whether a launch now would fly a ship: the level is not won and a ship of SpawnShipIndex
  // can be spawned. The add-ship button takes no price when it would not.
  bool CanLaunch();
  void AddToQueue();
  void RemoveFromQueue();
  void ArrangeQueueObjects();
  // The path flight, then the jump onto a ring.
  void doFollowPath(Transform& shipT);
  // Null when there is no ring.
  PlanetRing* GetRandomRing();
  void LaunchMergedShip(Transform& mergedShip);
  void LaunchSavedShips(int savedShipIndex);

  std::string ID() override { return SaveableIdOf(*this); }
  void CaptureState() override;
  void RestoreState() override;

  static void Reflect(TypeBuilder<ShipsOnPlatform>& t);

 private:
  // The three tweens onto a ring; on arrival the ship joins the ring, the roster and fires.
  void JumpIntoOrbit(Transform& ship, float jumpPower);
  void ArriveInOrbit(Transform& ship, PlanetRing& ring);
  // planetRings, filled from the level in play when the scene gives none.
  std::vector<Ref<PlanetRing>>& rings();
  PoolManager* pools();
};

}  // namespace valdrek
