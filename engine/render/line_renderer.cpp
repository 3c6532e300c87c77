/*
 * Stores a line's points behind range-checked access and works out the world box that encloses
 * them at their full width. Bad indices are logged and otherwise harmless to the list.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace valdrek {

namespace {
void IndexError(const LineRenderer& line, int index) {
  // Without a current engine there is no log to write to, so the error is dropped silently.
  if (Engine* e = Engine::TryCurrent())
    e->log().Error("LineRenderer: point " + std::to_string(index) + " is out of range for " +
                   std::to_string(line.positionCount()) + " points");
}
}  // namespace

void LineRenderer::set_positionCount(int count) {
  positions_.resize(static_cast<size_t>(std::max(count, 0)), Vector3(0));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= positionCount()) return IndexError(*this, index);
  positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    IndexError(*this, index);
    return Vector3(0);
  }
  return positions_[static_cast<size_t>(index)];
}

Bounds LineRenderer::bounds() const {
  if (positions_.empty()) return Renderer::bounds();
  const Matrix4 m = useWorldSpace ? Matrix4(1.0f) : transform().localToWorldMatrix();
  // Starts as an empty box on the first point, so the world origin is not drawn in by accident.
  Bounds b(Vector3(m * Vector4(positions_.front(), 1.0f)), Vector3(0));
  for (const Vector3& p : positions_) b.Encapsulate(Vector3(m * Vector4(p, 1.0f)));
  // Added after the transform, so the object's scale does not affect it. Points (0, 0, 0) and (4,
  // 0, 0) in world space with widths 1 and 2 give a box from (-1, -1, -1) to (5, 1, 1).
  const float half = std::max(std::abs(startWidth), std::abs(endWidth)) * 0.5f;
  b.extents += Vector3(half);
  return b;
}

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
  t.Field("materials", &LineRenderer::sharedMaterials)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop);
}

}  // namespace valdrek
