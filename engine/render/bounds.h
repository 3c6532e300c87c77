#pragma once
// Bounds: an axis-aligned box given by its centre and its half size (extents).
#include "engine/core/math.h"

namespace valdrek {

struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};

  Bounds() = default;
  // A box of full size `size` around `center`.
  Bounds(Vector3 box_center, Vector3 size) : center(box_center), extents(size * 0.5f) {}
  static Bounds FromMinMax(Vector3 min, Vector3 max);

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(Vector3 min, Vector3 max);
  // Grows the box to hold the point (or the other box).
  void Encapsulate(Vector3 point);
  void Encapsulate(const Bounds& other);
  // Points on the faces count as inside.
  bool Contains(Vector3 point) const;
  bool Intersects(const Bounds& other) const;
  // The axis-aligned box around this box's eight corners carried through `matrix`.
  Bounds Transformed(const Matrix4& matrix) const;

  bool operator==(const Bounds&) const = default;
};

}  // namespace valdrek
