// The polygoniser's writing passes: each vertex once, then the triangles of every row of
// cubes with their face normals.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/core/assert.h"
#include "game/planet/surface/marching_cubes_tables.h"
#include "game/planet/surface/polygonise_data.h"
#include "game/planet/surface/polygonise_row_bits.h"

namespace valdrek {

namespace {

using Data = UpdateTriangleListJob::Data;

// One triangle's indices, wound the other way round where the table's order must flip;
// returns where the next triangle goes.
uint32_t* WriteTriangle(uint32_t* indices, uint32_t v0, uint32_t v1, uint32_t v2, bool reverse) {
  indices[0] = reverse ? v2 : v0;
  indices[1] = v1;
  indices[2] = reverse ? v0 : v2;
  return indices + 3;
}

#ifdef __SSE2__
// Three floats into lanes 0 to 2 (lane 3 zero), without reading past them; the first two
// move as one 8-byte word, which the floats' alignment does not promise.
__m128 Load3(const float* p) {
  double xy;
  std::memcpy(&xy, p, sizeof xy);
  return _mm_movelh_ps(_mm_castpd_ps(_mm_set_sd(xy)), _mm_load_ss(p + 2));
}
void Store3(float* p, __m128 v) {
  const double xy = _mm_cvtsd_f64(_mm_castps_pd(v));
  std::memcpy(p, &xy, sizeof xy);
  _mm_store_ss(p + 2, _mm_movehl_ps(v, v));
}
#endif

}  // namespace

void EmitRowVertices(Data& d, int row) {
  const RowCounts& c = d.counts[static_cast<size_t>(row)];
  if (d.keepRows && !d.rowDirty[static_cast<size_t>(row)]) {
    // Counted without change: its vertices, snapped ones too, are the last run's.
    const size_t from = d.lastStarts[static_cast<size_t>(row)].vertex;
    const size_t count = c.Vertices();
    const size_t to = d.starts[static_cast<size_t>(row)].vertex;
    std::copy_n(d.lastVertices.begin() + static_cast<std::ptrdiff_t>(from), count,
                d.mesh.vertices.begin() + static_cast<std::ptrdiff_t>(to));
    std::copy_n(d.lastColors.begin() + static_cast<std::ptrdiff_t>(from), count,
                d.mesh.colors.begin() + static_cast<std::ptrdiff_t>(to));
    return;
  }
  const RowBits b(d, row);
  const SampleGrid& g = d.grid;
  if (c.OwnVertices() == 0) return;
  const size_t s0 = static_cast<size_t>(row) * static_cast<size_t>(g.nZ);
  const float* f = d.field->potentials.data();
  const uint8_t* hit = d.field->impacted.data();
  const bool snapped = d.anySnapped.load(std::memory_order_relaxed);
  SurfaceMesh& m = d.mesh;
  uint32_t id = d.starts[static_cast<size_t>(row)].vertex;
  // The cube whose colour candidates serve the edge: one that holds it.
  const int cx = std::min(b.x, g.nX - 2), cy = std::min(b.y, g.nY - 2);
  const glm::ivec3 step[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const size_t stride[3] = {b.dx, b.dy, 1};
  for (int axis = 0; axis < 3; ++axis) {
    if (c.cuts[axis] == 0) continue;
    for (int w = 0; w < d.words; ++w) {
      const RowBits::Word cw = b.Cuts(w);
      uint64_t bits = axis == 0 ? cw.x : (axis == 1 ? cw.y : cw.z);
      for (; bits != 0; bits &= bits - 1) {
        const int z = 64 * w + std::countr_zero(bits);
        const size_t lo = s0 + static_cast<size_t>(z), hi = lo + stride[axis];
        const glm::ivec3 to = glm::ivec3(b.x, b.y, z) + step[axis];
        const Cut cut = CutEdge(d.thresholdValue, d.PositionOf(b.x, b.y, z),
                                d.PositionOf(to.x, to.y, to.z), f[lo], f[hi]);
        if (snapped && cut.end != kOwnPoint) continue;
        m.vertices[id] = cut.point;
        m.colors[id] = d.ColourAt(cut.point, hit[lo] || hit[hi],
                                  d.ColourCandidates(cx, cy, std::min(z, g.nZ - 2)));
        ++id;
      }
    }
  }
  VALDREK_ASSERT(id == d.starts[static_cast<size_t>(row)].vertex + c.OwnVertices());
}

namespace {

// Whether the first triangle, in cube and table order, with a corner on sample `s` at `at`
// has that corner on an edge with an impacted end: the weld by position keeps the colour of
// a position's first occurrence.
bool FirstCornerImpacted(const Data& d, size_t s, glm::ivec3 at) {
  const SampleGrid& g = d.grid;
  const float t = d.thresholdValue;
  const float* f = d.field->potentials.data();
  const uint8_t* hit = d.field->impacted.data();
  for (int i = std::max(at.x - 1, 0); i <= std::min(at.x, g.nX - 2); ++i)
    for (int j = std::max(at.y - 1, 0); j <= std::min(at.y, g.nY - 2); ++j)
      for (int k = std::max(at.z - 1, 0); k <= std::min(at.z, g.nZ - 2); ++k) {
        size_t corner[8];
        int cubeIndex = 0;
        for (int n = 0; n < 8; ++n) {
          corner[n] = static_cast<size_t>(g.GetLinearIndex(
              i + kCornerOffsets[n][0], j + kCornerOffsets[n][1], k + kCornerOffsets[n][2]));
          if (f[corner[n]] > t) cubeIndex |= 1 << n;
        }
        const int* tri = &triTableOneDim[static_cast<size_t>(16 * cubeIndex)];
        for (int n = 0; tri[n] != -1; ++n) {
          const int lo = kEdgeCornersLowHigh[tri[n]][0], hi = kEdgeCornersLowHigh[tri[n]][1];
          if (corner[lo] != s && corner[hi] != s) continue;
          const glm::ivec3 cl(i + kCornerOffsets[lo][0], j + kCornerOffsets[lo][1],
                              k + kCornerOffsets[lo][2]);
          const glm::ivec3 ch(i + kCornerOffsets[hi][0], j + kCornerOffsets[hi][1],
                              k + kCornerOffsets[hi][2]);
          const Cut cut = CutEdge(t, d.PositionOf(cl.x, cl.y, cl.z), d.PositionOf(ch.x, ch.y, ch.z),
                                  f[corner[lo]], f[corner[hi]]);
          if (cut.end == (corner[lo] == s ? kLowEnd : kHighEnd))
            return hit[corner[lo]] || hit[corner[hi]];
        }
      }
  VALDREK_ASSERT(false && "a snapped sample that no triangle uses");
  return false;
}

}  // namespace

void EmitSnappedVertices(Data& d, int row) {
  const SampleGrid& g = d.grid;
  const RowCounts& c = d.counts[static_cast<size_t>(row)];
  if (c.snapped == 0 || (d.keepRows && !d.rowDirty[static_cast<size_t>(row)])) return;
  uint32_t id = d.starts[static_cast<size_t>(row)].vertex + c.OwnVertices();
  const int x = row / g.nY, y = row % g.nY;
  const size_t from = static_cast<size_t>(row) * static_cast<size_t>(g.nZ);
  for (int z = 0; z < g.nZ; ++z) {
    if (!IsSnapped(d, row, z)) continue;
    const Vector3 p = d.PositionOf(x, y, z);
    const bool impacted = FirstCornerImpacted(d, from + static_cast<size_t>(z), {x, y, z});
    d.mesh.vertices[id] = p;
    d.mesh.colors[id] = d.ColourAt(
        p, impacted,
        d.ColourCandidates(std::min(x, g.nX - 2), std::min(y, g.nY - 2), std::min(z, g.nZ - 2)));
    ++id;
  }
}

void EmitCubeRow(Data& d, int cubeRow) {
  const SampleGrid& g = d.grid;
  const int i = cubeRow / (g.nY - 1), j = cubeRow % (g.nY - 1);
  const int row = i * g.nY + j;
  const size_t r00 = static_cast<size_t>(row), r10 = r00 + static_cast<size_t>(g.nY), r01 = r00 + 1,
               r11 = r10 + 1;
  const RowCounts& c = d.counts[r00];
  const RowStarts* s = d.starts.data();
  d.gridRowStart[static_cast<size_t>(cubeRow)] = s[r00].run;
  if (c.triangles == 0) return;
  const RowBits b(d, row);
  // The next vertex of each row's edges along z, per edge of the cube at k (0 to 3 and 8 to
  // 11; edges 4 to 7 follow their lower twins by one when those have a vertex of their own).
  uint32_t next[12] = {};
  next[0] = s[r00].vertex;
  next[3] = s[r00].vertex + c.cuts[0];
  next[8] = next[3] + c.cuts[1];
  next[1] = s[r10].vertex + d.counts[r10].cuts[0];
  next[9] = next[1] + d.counts[r10].cuts[1];
  next[2] = s[r01].vertex;
  next[11] = next[2] + d.counts[r01].cuts[0] + d.counts[r01].cuts[1];
  next[10] = s[r11].vertex + d.counts[r11].cuts[0] + d.counts[r11].cuts[1];

  const bool snapped = d.anySnapped.load(std::memory_order_relaxed);
  const float* f = d.field->potentials.data();
  const float t = d.thresholdValue;
  SurfaceMesh& m = d.mesh;
  static_assert(sizeof(Vector3) == 3 * sizeof(float));
  const float* position = &m.vertices.data()->x;
  // By where the vertex's row lies from this one: 0 here, 1 at +x, 2 at +y, 3 at both.
  float* normal[4];
  normal[0] = &m.normals.data()->x;
  for (int q = 1; q < 4; ++q) normal[q] = &d.normalParts[q].data()->x;
  int part[12];
  uint32_t* indices = m.indices.data() + 3 * size_t{s[r00].triangle};
  TriangleGrid::Run* runs = d.runs.data() + s[r00].run;
  uint32_t triangle = s[r00].triangle;
  const bool reverse = t > 0;

  uint32_t id[12];
  int own = 0;  // edges whose cut point has a vertex of its own
  int previous = -2;
  for (int w = c.first / 64; w <= (c.last - 1) / 64; ++w) {
    for (uint64_t bits = b.Cuts(w).cubes; bits != 0; bits &= bits - 1) {
      const int k = 64 * w + std::countr_zero(bits);
      const int cubeIndex = b.CaseOf(k);
      const int cut = edgeTable[static_cast<size_t>(cubeIndex)];
      // Edges 0 to 3 are the cube below's 4 to 7 when that one was just done.
      const bool carried = previous == k - 1;
      previous = k;
      if (carried) {
        for (int e = 0; e < 4; ++e) {
          id[e] = id[e + 4];
          part[e] = part[e + 4];
        }
        own = (own >> 4) & 0x0F;
      } else {
        own = 0;
      }
      // Only an edge with a snapped end may have snapped.
      const int snappedCorners = snapped ? b.SnappedCorners(d.snapped, k) : 0;
      for (int todo = carried ? cut & ~0x0F : cut; todo != 0; todo &= todo - 1) {
        const int e = std::countr_zero(static_cast<unsigned>(todo));
        const int lo = kEdgeCornersLowHigh[e][0], hi = kEdgeCornersLowHigh[e][1];
        if (snappedCorners & (1 << lo | 1 << hi)) {
          // Whether the cut point has a vertex of its own, or is a snapped sample's.
          const glm::ivec3 ca =
              glm::ivec3(i, j, k) +
              glm::ivec3(kCornerOffsets[lo][0], kCornerOffsets[lo][1], kCornerOffsets[lo][2]);
          const glm::ivec3 cb =
              glm::ivec3(i, j, k) +
              glm::ivec3(kCornerOffsets[hi][0], kCornerOffsets[hi][1], kCornerOffsets[hi][2]);
          const size_t a = static_cast<size_t>(g.GetLinearIndex(ca.x, ca.y, ca.z));
          const size_t bb = static_cast<size_t>(g.GetLinearIndex(cb.x, cb.y, cb.z));
          const Cut cp = CutEdge(t, d.PositionOf(ca.x, ca.y, ca.z), d.PositionOf(cb.x, cb.y, cb.z),
                                 f[a], f[bb]);
          if (cp.end != kOwnPoint) {
            const int corner = cp.end == kLowEnd ? lo : hi;
            id[e] = SnappedVertex(d, cp.end == kLowEnd ? a : bb);
            part[e] = kCornerOffsets[corner][0] + 2 * kCornerOffsets[corner][1];
            continue;
          }
        }
        own |= 1 << e;
        part[e] = kCornerOffsets[lo][0] + 2 * kCornerOffsets[lo][1];
        // Edges 4 to 7 lie one step up their lower twins' lines.
        id[e] = e >= 4 && e < 8 ? next[e - 4] + ((own >> (e - 4)) & 1) : next[e];
      }
      for (const int e : {0, 1, 2, 3, 8, 9, 10, 11}) next[e] += (own >> e) & 1;
      const int* tri = &triTableOneDim[static_cast<size_t>(16 * cubeIndex)];
      const uint32_t firstTriangle = triangle;
      // The cube's face normals summed per edge first, then added to the vertices once each.
#ifdef __SSE2__
      // Three lanes at once, each lane the same operations in the same order as one float.
      __m128 sum[12];
      for (int todo = cut; todo != 0; todo &= todo - 1)
        sum[std::countr_zero(static_cast<unsigned>(todo))] = _mm_setzero_ps();
      for (int n = 0; tri[n] != -1; n += 3) {
        const int e0 = tri[n], e1 = tri[n + 1], e2 = tri[n + 2];
        const uint32_t v0 = id[e0], v1 = id[e1], v2 = id[e2];
        indices = WriteTriangle(indices, v0, v1, v2, reverse);
        const __m128 p0 = Load3(position + 3 * size_t{v0});
        // (p2 - p0) x (p1 - p0), then unit or zero.
        const __m128 u = _mm_sub_ps(Load3(position + 3 * size_t{v2}), p0);
        const __m128 w = _mm_sub_ps(Load3(position + 3 * size_t{v1}), p0);
        const __m128 uYzx = _mm_shuffle_ps(u, u, _MM_SHUFFLE(3, 0, 2, 1));
        const __m128 uZxy = _mm_shuffle_ps(u, u, _MM_SHUFFLE(3, 1, 0, 2));
        const __m128 wYzx = _mm_shuffle_ps(w, w, _MM_SHUFFLE(3, 0, 2, 1));
        const __m128 wZxy = _mm_shuffle_ps(w, w, _MM_SHUFFLE(3, 1, 0, 2));
        __m128 normal3 = _mm_sub_ps(_mm_mul_ps(uYzx, wZxy), _mm_mul_ps(wYzx, uZxy));
        const __m128 square = _mm_mul_ps(normal3, normal3);
        // (x x + y y) + z z
        const __m128 squared =
            _mm_add_ss(_mm_add_ss(square, _mm_shuffle_ps(square, square, _MM_SHUFFLE(1, 1, 1, 1))),
                       _mm_shuffle_ps(square, square, _MM_SHUFFLE(2, 2, 2, 2)));
        const __m128 length = _mm_sqrt_ss(squared);
        normal3 = _mm_cvtss_f32(length) > 1e-5f
                      ? _mm_div_ps(normal3, _mm_shuffle_ps(length, length, 0))
                      : _mm_setzero_ps();
        sum[e0] = _mm_add_ps(sum[e0], normal3);
        sum[e1] = _mm_add_ps(sum[e1], normal3);
        sum[e2] = _mm_add_ps(sum[e2], normal3);
        ++triangle;
      }
      for (int todo = cut; todo != 0; todo &= todo - 1) {
        const int e = std::countr_zero(static_cast<unsigned>(todo));
        float* n = normal[part[e]] + 3 * size_t{id[e]};
        Store3(n, _mm_add_ps(Load3(n), sum[e]));
      }
#else
      // Worked on single floats, which keeps the positions out of the stack.
      float sum[3][12];
      for (int todo = cut; todo != 0; todo &= todo - 1) {
        const int e = std::countr_zero(static_cast<unsigned>(todo));
        sum[0][e] = sum[1][e] = sum[2][e] = 0;
      }
      for (int n = 0; tri[n] != -1; n += 3) {
        const int e0 = tri[n], e1 = tri[n + 1], e2 = tri[n + 2];
        const uint32_t v0 = id[e0], v1 = id[e1], v2 = id[e2];
        indices = WriteTriangle(indices, v0, v1, v2, reverse);
        const float* p0 = position + 3 * size_t{v0};
        const float* p1 = position + 3 * size_t{v1};
        const float* p2 = position + 3 * size_t{v2};
        // (p2 - p0) x (p1 - p0), then unit or zero.
        const float ux = p2[0] - p0[0], uy = p2[1] - p0[1], uz = p2[2] - p0[2];
        const float wx = p1[0] - p0[0], wy = p1[1] - p0[1], wz = p1[2] - p0[2];
        float nx = uy * wz - wy * uz, ny = uz * wx - wz * ux, nz = ux * wy - wx * uy;
        const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
        if (length > 1e-5f) {
          nx /= length;
          ny /= length;
          nz /= length;
        } else {
          nx = ny = nz = 0;
        }
        for (const int e : {e0, e1, e2}) {
          sum[0][e] += nx;
          sum[1][e] += ny;
          sum[2][e] += nz;
        }
        ++triangle;
      }
      for (int todo = cut; todo != 0; todo &= todo - 1) {
        const int e = std::countr_zero(static_cast<unsigned>(todo));
        float* n = normal[part[e]] + 3 * size_t{id[e]};
        n[0] += sum[0][e];
        n[1] += sum[1][e];
        n[2] += sum[2][e];
      }
#endif
      *runs++ = TriangleGrid::Run{k, firstTriangle, triangle - firstTriangle};
    }
  }
  VALDREK_ASSERT(triangle == s[r00].triangle + c.triangles);
}

}  // namespace valdrek
