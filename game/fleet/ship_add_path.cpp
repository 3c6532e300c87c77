/*
 * Turns the waypoint references into the plain positions that a flight path is built from.
 */
#include "game/fleet/ship_add_path.h"

#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace valdrek {

void ShipAddPath::Awake() {
  waypoints.clear();
  // An empty slot becomes the world origin, keeping the count.
  for (const auto& w : pathWaypoints) waypoints.push_back(w ? w->position() : Vector3(0));
}

void ShipAddPath::doFollowPath(Transform& ship) {
  DOPath(ship, waypoints, duration, pathType, pathMode, resolution).SetLookAt(0.01f);
}

void ShipAddPath::DoFollowPathTEST() {
  if (shipT) doFollowPath(*shipT);
}

}  // namespace valdrek
