#pragma once
// LineRenderer: a strip through a list of points, with a width that runs from startWidth
// to endWidth and a material (usually its own instance, see Renderer::material(), whose
// main texture scale and offset tile and scroll the line's texture).
#include <vector>

#include "engine/render/renderer.h"

namespace valdrek {

template <class T>
class TypeBuilder;

enum class LineTextureMode { Stretch, Tile };

class LineRenderer : public Renderer {
 public:
  float startWidth = 1;
  float endWidth = 1;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  // Points are world positions when set, else positions in the object's own space.
  bool useWorldSpace = true;
  bool loop = false;
  LineTextureMode textureMode = LineTextureMode::Stretch;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // New points are at the origin; a negative count means 0.
  void set_positionCount(int count);
  // An index outside 0 .. positionCount() - 1 is an error line and changes nothing.
  void SetPosition(int index, Vector3 position);
  // The point at `index`; the origin (and an error line) outside the range.
  Vector3 GetPosition(int index) const;
  // Replaces every point (the count follows).
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  const std::vector<Vector3>& positions() const { return positions_; }

  // The box around the points in world space, grown by half the larger width.
  Bounds bounds() const override;

  static void Reflect(TypeBuilder<LineRenderer>& t);

 private:
  std::vector<Vector3> positions_;
};

}  // namespace valdrek
