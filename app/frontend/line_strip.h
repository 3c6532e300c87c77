#pragma once
// LineStrip: the triangle strip a LineRenderer is drawn as, facing the eye: two vertices
// per point, the line's width running from startWidth to endWidth and its colour from
// startColor to endColor along its length. The texture coordinate u runs 0 to 1 over the
// whole line (Stretch) or once per width of line (Tile); v is 0 on one edge, 1 on the
// other. The material's texture scale and offset apply on top, in the shader.
#include <vector>

#include "engine/core/math.h"

namespace valdrek {
class LineRenderer;
}

namespace valdrek::frontend {

struct StripVertex {
  Vector3 position;
  Vector2 uv;
  Vector4 color;
};

// Empty for fewer than two points.
void BuildLineStrip(const LineRenderer& line, Vector3 eye, std::vector<StripVertex>& out);

}  // namespace valdrek::frontend
