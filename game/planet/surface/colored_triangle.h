#pragma once
// A triangle of the polygonised surface, vertices in triangle-table order.
#include "game/planet/surface/colored_vertex.h"

namespace valdrek {

struct ColoredTriangle {
  ColoredVertex vertex0;
  ColoredVertex vertex1;
  ColoredVertex vertex2;
};

}  // namespace valdrek
