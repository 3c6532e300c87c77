#pragma once
// A vertex of the polygonised surface with its carving colour.
#include "engine/core/math.h"

namespace valdrek {

struct ColoredVertex {
  Vector3 Position{0, 0, 0};  // mesh-local
  // Carved: red = game time of the latest impact near the vertex, green 0. Untouched: red 0,
  // green 1. Blue 0 and alpha 1 always.
  valdrek::Color Color{0, 0, 0, 1};
  bool Impacted = false;  // either end of the vertex's cube edge lies within an impact's reach
};

}  // namespace valdrek
