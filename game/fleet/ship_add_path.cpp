/*
 * Turns waypoint transforms into fixed positions and can send a ship along them. ShipsOnPlatform
 * reads the positions alone and flies its ships with its own settings.
 */
#include "game/fleet/ship_add_path.h"

#include "engine/content/registration.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace valdrek {

void ShipAddPath::Awake() {
  waypoints.clear();
  // A missing entry becomes the world origin, so the list keeps its length and order: A, missing,
  // C gives A, (0, 0, 0), C.
  for (const auto& w : pathWaypoints) waypoints.push_back(w ? w->position() : Vector3(0));
}

void ShipAddPath::doFollowPath(Transform& ship) {
  DOPath(ship, waypoints, duration, pathType, pathMode, resolution).SetLookAt(0.01f);
}

void ShipAddPath::DoFollowPathTEST() {
  if (shipT) doFollowPath(*shipT);
}

void ShipAddPath::Reflect(TypeBuilder<ShipAddPath>& t) {
  t.Field("shipT", &ShipAddPath::shipT)
      .Field("duration", &ShipAddPath::duration)
      .Field("pathWaypoints", &ShipAddPath::pathWaypoints)
      .Field("pathType", &ShipAddPath::pathType)
      .Field("pathMode", &ShipAddPath::pathMode)
      .Field("resolution", &ShipAddPath::resolution)
      .Field("ease", &ShipAddPath::ease)
      .Method("DoFollowPathTEST", &ShipAddPath::DoFollowPathTEST);
}

}  // namespace valdrek
