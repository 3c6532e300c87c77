/*
 * Builds a camera-facing ribbon for a line: it measures the distance along the points, then pushes
 * two vertices per point, offset to either side across the view direction.
 */
#include "app/frontend/line_strip.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"

namespace valdrek::frontend {

void BuildLineStrip(const LineRenderer& line, Vector3 eye, std::vector<StripVertex>& out) {
  out.clear();
  if (line.positionCount() < 2) return;
  std::vector<Vector3> pts = line.positions();
  if (!line.useWorldSpace)
    for (Vector3& p : pts) p = line.transform().TransformPoint(p);
  // Repeating the first point closes the loop and gives the closing segment its own length.
  if (line.loop) pts.push_back(pts.front());
  std::vector<float> along(pts.size(), 0.0f);
  float total = 0;
  for (size_t i = 1; i < pts.size(); ++i) along[i] = total += glm::length(pts[i] - pts[i - 1]);
  // The floor keeps the Tile division below from dividing by zero.
  const float avg_width = std::max(1e-4f, 0.5f * (line.startWidth + line.endWidth));
  const Color& c0 = line.startColor;
  const Color& c1 = line.endColor;
  for (size_t i = 0; i < pts.size(); ++i) {
    const float f = total > 0 ? along[i] / total : 0.0f;
    // Runs from the previous point to the next, which smooths corners; the end points use their
    // single neighbour.
    const Vector3 tangent = pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0];
    Vector3 side = glm::cross(tangent, eye - pts[i]);
    // A line seen end on has no side of its own.
    if (glm::length(side) < 1e-8f) side = glm::cross(tangent, Vector3(0, 1, 0));
    if (glm::length(side) < 1e-8f) side = Vector3(1, 0, 0);
    const float width = line.startWidth + (line.endWidth - line.startWidth) * f;
    side = glm::normalize(side) * (width * 0.5f);
    const Vector4 c = glm::mix(Vector4(c0.r, c0.g, c0.b, c0.a), Vector4(c1.r, c1.g, c1.b, c1.a), f);
    const float u = line.textureMode == LineTextureMode::Tile ? along[i] / avg_width : f;
    out.push_back({pts[i] - side, {u, 0}, c});
    out.push_back({pts[i] + side, {u, 1}, c});
  }
}

}  // namespace valdrek::frontend
