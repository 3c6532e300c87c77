#pragma once
// The inside flags of a row of samples and of its neighbours toward +x, +y and both, word
// by word: which edges from the row's samples are cut, and which cubes of the row of cubes
// the surface crosses. Private to the polygoniser's passes.
#include <cstdint>
#include <vector>

#include "game/planet/surface/polygonise_data.h"

namespace valdrek {

struct RowBits {
  RowBits(const UpdateTriangleListJob::Data& d, int row)
      : x(row / d.grid.nY), y(row % d.grid.nY), nZ(d.grid.nZ), words(d.words) {
    hasX = x + 1 < d.grid.nX;
    hasY = y + 1 < d.grid.nY;
    dx = static_cast<size_t>(d.grid.nY) * static_cast<size_t>(nZ);
    dy = static_cast<size_t>(nZ);
    const size_t w = static_cast<size_t>(words);
    flags = d.flags.data();
    a = flags + static_cast<size_t>(row) * w;
    // A missing neighbour repeats this row: its edges never count as cut.
    bx = hasX ? a + static_cast<size_t>(d.grid.nY) * w : a;
    by = hasY ? a + w : a;
    bxy = hasX && hasY ? a + static_cast<size_t>(d.grid.nY + 1) * w : a;
  }

  // Bits z with z < limit in word w.
  static uint64_t Below(int w, int limit) {
    const int n = limit - 64 * w;
    if (n >= 64) return ~uint64_t{0};
    return n <= 0 ? 0 : (uint64_t{1} << n) - 1;
  }
  // Word w of a row shifted down by one bit: bit z holds the flag at z + 1.
  uint64_t Up(const uint64_t* r, int w) const {
    return (r[w] >> 1) | (w + 1 < words ? r[w + 1] << 63 : 0);
  }
  // The four lines differ somewhere at z.
  uint64_t Differ(int w) const { return (a[w] ^ bx[w]) | (a[w] ^ by[w]) | (a[w] ^ bxy[w]); }

  struct Word {
    uint64_t x, y, z;  // cut edges from the row's samples toward +x, +y, +z
    uint64_t cubes;    // cubes that the surface crosses
  };
  Word Cuts(int w) const {
    Word out;
    const uint64_t top = Below(w, nZ - 1);
    out.x = a[w] ^ bx[w];
    out.y = a[w] ^ by[w];
    out.z = (a[w] ^ Up(a, w)) & top;
    const uint64_t differUp = (Differ(w) >> 1) | (w + 1 < words ? Differ(w + 1) << 63 : 0);
    out.cubes = hasX && hasY ? (Differ(w) | differUp | out.z) & top : 0;
    return out;
  }

  static int Bit(const uint64_t* r, int z) { return static_cast<int>((r[z >> 6] >> (z & 63)) & 1); }
  // Flags of corners 0 to 3 of the cubes at z.
  int Layer(int z) const {
    return Bit(a, z) | Bit(bx, z) << 1 | Bit(bxy, z) << 2 | Bit(by, z) << 3;
  }
  int CaseOf(int k) const { return Layer(k) | Layer(k + 1) << 4; }

  // The same for the snapped marks (laid out as the flags).
  int SnappedCorners(const std::vector<uint64_t>& snapped, int k) const {
    const uint64_t* base = snapped.data() + (a - flags);
    const auto layer = [&](int z) {
      return Bit(base, z) | Bit(base + (bx - a), z) << 1 | Bit(base + (bxy - a), z) << 2 |
             Bit(base + (by - a), z) << 3;
    };
    return layer(k) | layer(k + 1) << 4;
  }

  int x, y, nZ, words;
  bool hasX, hasY;
  size_t dx, dy;
  const uint64_t* flags;
  const uint64_t *a, *bx, *by, *bxy;
};

}  // namespace valdrek
