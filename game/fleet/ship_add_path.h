#pragma once
// ShipAddPath: the waypoints of the flight from the launch platform, taken once when the
// path object wakes. Its own follow-path settings serve designers' tries only.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_modes.h"

namespace valdrek {

class Transform;
template <class T>
class TypeBuilder;

class ShipAddPath : public Component {
 public:
  Ref<Transform> shipT;
  float duration = 0;
  std::vector<Ref<Transform>> pathWaypoints;
  TweenPathType pathType = TweenPathType::CatmullRom;
  TweenPathMode pathMode = TweenPathMode::Ignore;
  int resolution = 10;
  TweenEase ease = TweenEase::Unset;
  // World positions of pathWaypoints, in flight order; moving a waypoint later changes nothing.
  std::vector<Vector3> waypoints;

  void Awake() override;
  // Moves a ship along the waypoints with this component's own settings.
  void doFollowPath(Transform& ship);
  // Designers' button: doFollowPath(shipT).
  void DoFollowPathTEST();

  static void Reflect(TypeBuilder<ShipAddPath>& t);
};

}  // namespace valdrek
