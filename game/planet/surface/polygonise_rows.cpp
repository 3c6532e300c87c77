// The polygoniser's counting passes: the inside flags of every row of samples, the cut
// edges and triangles of every row, and the running sums that number them.
#include <algorithm>
#include <bit>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "game/planet/surface/marching_cubes_tables.h"
#include "game/planet/surface/polygonise_data.h"
#include "game/planet/surface/polygonise_row_bits.h"

namespace valdrek {

namespace {

using Data = UpdateTriangleListJob::Data;

// Triangles per cube case, read from the table: a case's entries come in threes and end at -1, so
// one whose first -1 stands at entry 6 has 6 / 3 = 2 triangles. Stopping at 15 keeps the scan
// within the case's 16 entries.
struct TriangleCounts {
  uint8_t n[256];
  TriangleCounts() : n() {
    for (int c = 0; c < 256; ++c) {
      int t = 0;
      while (t < 15 && triTableOneDim[static_cast<size_t>(16 * c + t)] != -1) t += 3;
      n[c] = static_cast<uint8_t>(t / 3);
    }
  }
};

bool HasNaN(Vector3 p) {
  return std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z);
}

// Rows mark samples of their neighbours too: atomically.
void MarkSnapped(Data& d, size_t sample) {
  const size_t nZ = static_cast<size_t>(d.grid.nZ);
  const size_t row = sample / nZ, z = sample % nZ;
  // With nZ 100, sample 270 is row 2, z 70: bit 6 of that row's word 1. Rows counted at the same
  // time may mark the same word, and a plain read and write could lose a mark. The order of marks
  // does not matter, so relaxed is enough.
  std::atomic_ref<uint64_t> word(d.snapped[row * static_cast<size_t>(d.words) + z / 64]);
  word.fetch_or(uint64_t{1} << (z % 64), std::memory_order_relaxed);
  d.anyMarked.store(true, std::memory_order_relaxed);
}

// Counts one cut edge from sample `lo` to `hi`.
void CountCut(Data& d, RowCounts& c, int axis, size_t lo, size_t hi, Vector3 p0, Vector3 p1) {
  CutEnd end;
  bool notANumber = false;
  if (d.distinctPositions) {
    // Finite positions that differ only along the edge's axis: that coordinate decides.
    end = CutEndAlong(d.thresholdValue, p0[axis], p1[axis], d.potential(lo), d.potential(hi),
                      notANumber);
  } else {
    const Cut cut = CutEdge(d.thresholdValue, p0, p1, d.potential(lo), d.potential(hi));
    end = cut.end;
    notANumber = HasNaN(cut.point);
  }
  // A snapped cut adds nothing to the row's cuts: its vertex belongs to the sample. Several edges
  // may mark one sample, which still sets one bit and so yields one vertex.
  if (end == kLowEnd) {
    MarkSnapped(d, lo);
  } else if (end == kHighEnd) {
    MarkSnapped(d, hi);
  } else {
    ++c.cuts[axis];
    if (notANumber) d.notANumber.store(true, std::memory_order_relaxed);
  }
}

}  // namespace

// Built on the first call; the language makes that initialisation safe when several threads arrive
// together.
const uint8_t* TrianglesPerCase() {
  static const TriangleCounts counts;
  return counts.n;
}

// Snapped samples z of the row with from <= z < to. For 0 to 70, word 0 counts whole and word 1
// only its bits 0 to 5; an empty range gives 0.
uint32_t SnappedIn(const Data& d, int row, int from, int to) {
  const uint64_t* words =
      d.snapped.data() + static_cast<size_t>(row) * static_cast<size_t>(d.words);
  uint32_t n = 0;
  for (int w = from / 64; w * 64 < to; ++w) {
    // Nearly every word is empty, and without a popcount instruction counting is a call.
    const uint64_t bits = words[w] & RowBits::Below(w, to) & ~RowBits::Below(w, from);
    if (bits != 0) n += static_cast<uint32_t>(std::popcount(bits));
  }
  return n;
}

// A row's snapped vertices follow its own cut vertices in order of z, as EmitSnappedVertices
// writes them, so the marks below z give the offset. Needs the final marks, counts and starts, and
// a sample that is itself marked.
uint32_t SnappedVertex(const Data& d, size_t sample) {
  const int nZ = d.grid.nZ;
  const int row = static_cast<int>(sample / static_cast<size_t>(nZ));
  const int z = static_cast<int>(sample % static_cast<size_t>(nZ));
  const RowCounts& c = d.counts[static_cast<size_t>(row)];
  return d.starts[static_cast<size_t>(row)].vertex + c.OwnVertices() + SnappedIn(d, row, 0, z);
}

// Must be done for a row and its neighbours before CountRow reads them. The test is strict, so a
// potential equal to the threshold, or NaN, leaves the bit 0.
void FlagRow(Data& d, int row) {
  const int nZ = d.grid.nZ;
  const float* p = d.field->potentials.data() + static_cast<size_t>(row) * static_cast<size_t>(nZ);
  uint64_t* out = d.flags.data() + static_cast<size_t>(row) * static_cast<size_t>(d.words);
  const float t = d.thresholdValue;
  for (int w = 0; w < d.words; ++w) {
    // Bits from nZ up stay 0 in the last word. RowBits::Cuts does not mask its x and y edges, so
    // stray bits there would count as cuts.
    const int from = 64 * w, to = std::min(nZ, from + 64);
    uint64_t bits = 0;
    int z = from;
#ifdef __SSE2__
    // Four compares at a time; the same strict test as below.
    const __m128 threshold = _mm_set1_ps(t);
    for (; z + 4 <= to; z += 4) {
      const int four = _mm_movemask_ps(_mm_cmpgt_ps(_mm_loadu_ps(p + z), threshold));
      bits |= static_cast<uint64_t>(four) << (z - from);
    }
#endif
    for (; z < to; ++z) bits |= uint64_t{p[z] > t} << (z - from);
    out[w] = bits;
  }
  // Cleared here and not in CountRow, which would wipe marks that neighbouring rows had already
  // set.
  if (d.flagsClearSnapped) {
    std::fill_n(d.snapped.data() + static_cast<size_t>(row) * static_cast<size_t>(d.words), d.words,
                0);
  }
}

void CountRow(Data& d, int row) {
  const RowBits b(d, row);
  const SampleGrid& g = d.grid;
  RowCounts c;
  int first = g.nZ, last = 0;
  const size_t s0 = static_cast<size_t>(row) * static_cast<size_t>(g.nZ);
  const uint8_t* triangles = TrianglesPerCase();
  for (int w = 0; w < d.words; ++w) {
    const RowBits::Word cw = b.Cuts(w);
    const auto count = [&](uint64_t bits, int axis, size_t step, glm::ivec3 to) {
      for (; bits != 0; bits &= bits - 1) {
        const int z = 64 * w + std::countr_zero(bits);
        const size_t s = s0 + static_cast<size_t>(z);
        CountCut(d, c, axis, s, s + step, d.PositionOf(b.x, b.y, z),
                 d.PositionOf(b.x + to.x, b.y + to.y, z + to.z));
      }
    };
    count(cw.x, 0, b.dx, glm::ivec3(1, 0, 0));
    count(cw.y, 1, b.dy, glm::ivec3(0, 1, 0));
    count(cw.z, 2, 1, glm::ivec3(0, 0, 1));
    for (uint64_t bits = cw.cubes; bits != 0; bits &= bits - 1) {
      const int k = 64 * w + std::countr_zero(bits);
      c.triangles += triangles[b.CaseOf(k)];
      ++c.runs;
      first = std::min(first, k);
      last = k + 1;
    }
  }
  // Cubes at 5 and 9 give the half-open range 5 to 10; a row without cubes gets 0 to 0.
  c.first = first < last ? first : 0;
  c.last = first < last ? last : 0;
  d.counts[static_cast<size_t>(row)] = c;
}

void CountBlock(Data& d, int block) {
  const auto [from, to] = RowsOfBlock(d, block);
  RowStarts sum;
  for (int r = from; r < to; ++r) {
    // Counted afresh, no sample of the row is snapped yet.
    CountRow(d, r);
    sum.Add(d.counts[static_cast<size_t>(r)]);
  }
  // Stored one slot up, so that the running sum turns each slot into the start of the block with
  // that index.
  d.blockStarts[static_cast<size_t>(block) + 1] = sum;
}

// Runs once every row has been counted, since a neighbour may mark this row's samples until then.
// Replaces the block's earlier sum with one taken after the snapped counts are filled in.
void SumBlock(Data& d, int block) {
  const auto [from, to] = RowsOfBlock(d, block);
  RowStarts sum;
  uint32_t snapped = 0;
  for (int r = from; r < to; ++r) {
    RowCounts& c = d.counts[static_cast<size_t>(r)];
    c.snapped = SnappedIn(d, r, 0, d.grid.nZ);
    snapped += c.snapped;
    sum.Add(c);
  }
  d.blockStarts[static_cast<size_t>(block) + 1] = sum;
  if (snapped > 0) d.anySnapped.store(true, std::memory_order_relaxed);
}

// Turns block totals into starts: vertex totals 10, 4, 7 in slots 1 to 3 become 10, 14, 21. Slot 0
// is left as it is and serves as block 0's start; the extra last entry of starts holds the grand
// total.
void NumberBlocks(Data& d) {
  const size_t rows = d.counts.size();
  d.starts.resize(rows + 1);
  RowStarts running;
  for (size_t b = 1; b < d.blockStarts.size(); ++b) {
    running.Add(d.blockStarts[b]);
    d.blockStarts[b] = running;
  }
  d.starts[rows] = running;
}

// Needs NumberBlocks first, for the block's start and the size of starts. Each row takes the sum
// before its own counts are added.
void NumberBlock(Data& d, int block) {
  const auto [from, to] = RowsOfBlock(d, block);
  RowStarts running = d.blockStarts[static_cast<size_t>(block)];
  for (int r = from; r < to; ++r) {
    d.starts[static_cast<size_t>(r)] = running;
    running.Add(d.counts[static_cast<size_t>(r)]);
  }
}

}  // namespace valdrek
