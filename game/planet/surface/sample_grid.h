#pragma once
// Sample counts of the surface grid and its index arithmetic, shared by the field and the
// polygoniser. Linear index i = (x * nY + y) * nZ + z: z varies fastest.
#include <climits>
#include <cstdint>

#include "engine/core/assert.h"
#include "engine/core/math.h"

namespace valdrek {

struct SampleGrid {
  int nX = 0, nY = 0, nZ = 0;

  // nX * nY * nZ, or 0 when any count is 0 or less.
  int SampleCount() const { return Product(nX, nY, nZ); }
  // (nX - 1)(nY - 1)(nZ - 1), or 0 when any axis has fewer than two samples.
  int CubeCount() const { return Product(nX - 1, nY - 1, nZ - 1); }
  // (nX * 0.5, nY * 0.5, nZ * 0.5): a grid-space point minus this is mesh-local.
  Vector3 HalfExtent() const {
    return Vector3(static_cast<float>(nX) * 0.5f, static_cast<float>(nY) * 0.5f,
                   static_cast<float>(nZ) * 0.5f);
  }

  glm::ivec3 GetCoordsFromLinear(int index) const {
    const int yz = nY * nZ;
    return {index / yz, (index % yz) / nZ, index % nZ};
  }
  int GetLinearIndex(int x, int y, int z) const { return (x * nY + y) * nZ + z; }

  // Cube c sits at the grid coordinates of its corner 0.
  glm::ivec3 GetCubeCoordsFromLinear(int cube) const {
    const int m = (nY - 1) * (nZ - 1);
    return {cube / m, (cube % m) / (nZ - 1), cube % (nZ - 1)};
  }

 private:
  static int Product(int a, int b, int c) {
    if (a <= 0 || b <= 0 || c <= 0) return 0;
    const int64_t n = int64_t{a} * b * c;
    VALDREK_ASSERT(n <= INT_MAX && "surface grid too large");
    return static_cast<int>(n);
  }
};

}  // namespace valdrek
