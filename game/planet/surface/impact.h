#pragma once
// One carving of the planet surface.
#include "engine/core/math.h"

namespace valdrek {

template <class T>
class TypeBuilder;

// A centre, a reach and the game clock at the moment of the hit. Callers build impacts in
// world space; the field stores them in the mesh's local space.
struct Impact {
  Vector3 impactPosition{0, 0, 0};
  // Radius within which the impact lowers the field; expected to be positive.
  float impactPower = 0;
  // Game clock in seconds (scaled time since the game started).
  float timeOfImpact = 0;

  Impact() = default;
  Impact(Vector3 position, float power, float time)
      : impactPosition(position), impactPower(power), timeOfImpact(time) {}
  bool operator==(const Impact&) const = default;

  static void Reflect(TypeBuilder<Impact>& t);
};

}  // namespace valdrek
