/*
 * Does its work on minimum and maximum corners and stores the result as centre and extents.
 * Building and growing a box end in SetMinMax, while the tests read the corners back.
 */
#include "engine/render/bounds.h"

#include <glm/common.hpp>

namespace valdrek {

Bounds Bounds::FromMinMax(Vector3 min, Vector3 max) {
  Bounds b;
  b.SetMinMax(min, max);
  return b;
}

void Bounds::SetMinMax(Vector3 min, Vector3 max) {
  // From 2 to 6 on an axis gives centre 4 and extent 2. The corners are not sorted, so callers
  // pass min no greater than max.
  center = (min + max) * 0.5f;
  extents = (max - min) * 0.5f;
}

void Bounds::Encapsulate(Vector3 point) {
  SetMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
  SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

bool Bounds::Contains(Vector3 p) const {
  const Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
         a1.z >= b0.z;
}

Bounds Bounds::Transformed(const Matrix4& m) const {
  Vector3 lo(0), hi(0);
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i pick the signs: i = 5 (binary 101) is the corner +x, -y, +z.
    const Vector3 corner =
        center + Vector3((i & 1) ? extents.x : -extents.x, (i & 2) ? extents.y : -extents.y,
                         (i & 4) ? extents.z : -extents.z);
    const Vector3 w = Vector3(m * Vector4(corner, 1.0f));
    // The first corner replaces the zero start values, which would otherwise stretch the box to
    // the origin.
    lo = i == 0 ? w : glm::min(lo, w);
    hi = i == 0 ? w : glm::max(hi, w);
  }
  return FromMinMax(lo, hi);
}

}  // namespace valdrek
