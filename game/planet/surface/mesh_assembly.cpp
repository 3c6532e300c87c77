/*
 * Builds a mesh's vertex, colour, normal and index lists from a triangle list, on worker threads.
 * Vertex k of triangle t is corner 3t + k, and that number addresses the per-corner arrays.
 * Without welding each corner becomes a vertex directly. With welding, corners are grouped into
 * shards by position, matched within their shard and numbered by first occurrence, each stage
 * reading what earlier ones left in scratch_. Workers write to separate slots of arrays sized
 * beforehand, so no locks are needed.
 */
#include "game/planet/surface/mesh_assembly.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/assert.h"
#include "engine/jobs/jobs.h"

namespace valdrek {

namespace {

// More than a grain size: the welding keeps counts per chunk, so its stages must all split the
// triangles the same way.
constexpr int64_t kItemsPerChunk = 2048;
// Corners are split into this many groups by position, each welded on its own: a position
// always falls in the same group, so each group sees all occurrences of its positions.
constexpr uint32_t kShards = 64;

// Corner 7, for example, is vertex1 of triangle 2.
const ColoredVertex& CornerOf(std::span<const ColoredTriangle> triangles, size_t corner) {
  const ColoredTriangle& t = triangles[corner / 3];
  const size_t k = corner % 3;
  return k == 0 ? t.vertex0 : (k == 1 ? t.vertex1 : t.vertex2);
}

uint32_t ShardOf(Vector3 p) {
  // Equal positions must share a shard: +0 folds -0 into +0 first.
  const uint64_t x = std::bit_cast<uint32_t>(p.x + 0.0f);
  const uint64_t y = std::bit_cast<uint32_t>(p.y + 0.0f);
  const uint64_t z = std::bit_cast<uint32_t>(p.z + 0.0f);
  uint64_t h =
      (x * 0xD6E8FEB86659FD93ull) ^ (y * 0xA0761D6478BD642Full) ^ (z * 0xE7037ED1A0B428DBull);
  h ^= h >> 31;
  h *= 0x94D049BB133111EBull;
  // The shift leaves values 0 to 63, which index arrays of kShards entries; the shift and kShards
  // have to change together.
  return static_cast<uint32_t>(h >> 58);  // top 6 bits: kShards groups
}

// Rounds up, so a last partial chunk counts: 2048 items give 1 chunk, 2049 give 2.
int64_t ChunkCount(size_t items) {
  if (items == 0) return 0;
  return static_cast<int64_t>((items + kItemsPerChunk - 1) / kItemsPerChunk);
}

}  // namespace

// The operand order sets the side: (0,0,0), (1,0,0), (0,1,0) gives (0,0,-1). A degenerate triangle
// gives zero and so adds nothing to a welded sum.
Vector3 FaceNormal(const ColoredTriangle& triangle) {
  const Vector3 p0 = triangle.vertex0.Position;
  const Vector3 p1 = triangle.vertex1.Position;
  const Vector3 p2 = triangle.vertex2.Position;
  return math::Normalized(glm::cross(p2 - p0, p1 - p0));
}

// `list` may view `out` itself: a resize to the same size moves nothing, and each element is read
// only for its own slot.
void NormalizedArrayFromList(std::span<const Vector3> list, std::vector<Vector3>& out) {
  out.resize(list.size());
  ParallelFor(static_cast<int64_t>(list.size()), kItemsPerChunk, [&](int64_t begin, int64_t end) {
    for (int64_t i = begin; i < end; ++i) {
      out[static_cast<size_t>(i)] = math::Normalized(list[static_cast<size_t>(i)]);
    }
  });
}

std::vector<Vector3> NormalizedArrayFromList(std::span<const Vector3> list) {
  std::vector<Vector3> out;
  NormalizedArrayFromList(list, out);
  return out;
}

void MeshAssembly::Clear() {
  vertexList.clear();
  coloredVertexList.clear();
  normalList.clear();
  indexList.clear();
  faceNormals.clear();
  uses32BitIndices = false;
}

void MeshAssembly::CreateVertexIndexNormalListsFromTriangles(
    std::span<const ColoredTriangle> triangles, bool vertexWelding, float thresholdValue) {
  Clear();
  const size_t count = triangles.size();
  // Swapping the first and third index flips the winding, 0 1 2 to 2 1 0, while the vertices and
  // normals stay as they are.
  const bool reverse = thresholdValue > 0;
  faceNormals.resize(count);
  indexList.resize(3 * count);
  if (vertexWelding) {
    Weld(triangles, reverse);
  } else {
    vertexList.resize(3 * count);
    coloredVertexList.resize(3 * count);
    normalList.resize(3 * count);
    ParallelFor(static_cast<int64_t>(count), kItemsPerChunk, [&](int64_t begin, int64_t end) {
      for (int64_t ti = begin; ti < end; ++ti) {
        const size_t t = static_cast<size_t>(ti);
        const Vector3 n = FaceNormal(triangles[t]);
        faceNormals[t] = n;
        for (size_t k = 0; k < 3; ++k) {
          const ColoredVertex& v = CornerOf(triangles, 3 * t + k);
          vertexList[3 * t + k] = v.Position;
          coloredVertexList[3 * t + k] = v;
          normalList[3 * t + k] = n;
        }
        const int i0 = static_cast<int>(3 * t);
        indexList[3 * t] = reverse ? i0 + 2 : i0;
        indexList[3 * t + 1] = i0 + 1;
        indexList[3 * t + 2] = reverse ? i0 : i0 + 2;
      }
    });
  }
  // Decided last, because welding settles the vertex count only in NumberVertices.
  uses32BitIndices = vertexList.size() > kMax16BitVertices;
}

// Chunk c holds triangles [c kItemsPerChunk, (c + 1) kItemsPerChunk).
std::pair<size_t, size_t> MeshAssembly::TriangleRange(size_t count, int64_t chunk) {
  return {static_cast<size_t>(chunk) * kItemsPerChunk,
          std::min(count, static_cast<size_t>(chunk + 1) * kItemsPerChunk)};
}

// The order is fixed: CountShards also fills the face normals that GroupByShard copies, and the
// indices need every vertex numbered first.
void MeshAssembly::Weld(std::span<const ColoredTriangle> triangles, bool reverse) {
  const int64_t chunks = ChunkCount(triangles.size());
  CountShards(triangles, chunks);
  GroupByShard(triangles, chunks);
  SumByShard(triangles.size());
  NumberVertices(triangles, chunks);
  WriteIndices(triangles.size(), chunks, reverse);
}

void MeshAssembly::CountShards(std::span<const ColoredTriangle> triangles, int64_t chunks) {
  Scratch& s = scratch_;
  s.shardOf.resize(3 * triangles.size());
  s.chunkCounts.assign(static_cast<size_t>(chunks) * kShards, 0);
  ParallelFor(chunks, 1, [&](int64_t begin, int64_t end) {
    for (int64_t c = begin; c < end; ++c) {
      // Each chunk has its own row of kShards counters, so workers never add to the same one.
      uint32_t* counts = &s.chunkCounts[static_cast<size_t>(c) * kShards];
      const auto [first, last] = TriangleRange(triangles.size(), c);
      for (size_t t = first; t < last; ++t) {
        faceNormals[t] = FaceNormal(triangles[t]);
        for (size_t i = 3 * t; i < 3 * t + 3; ++i) {
          const uint32_t shard = ShardOf(CornerOf(triangles, i).Position);
          s.shardOf[i] = shard;
          ++counts[shard];
        }
      }
    }
  });
}

void MeshAssembly::GroupByShard(std::span<const ColoredTriangle> triangles, int64_t chunks) {
  Scratch& s = scratch_;
  // Each chunk's count per shard becomes its write position in that shard's group.
  s.shardStart.assign(kShards + 1, 0);
  // With two chunks holding 2 and 3 corners of shard 0, then 1 and 4 of shard 1, the write
  // positions become 0 and 2, then 5 and 6, and shardStart becomes 0, 5, 10.
  uint32_t running = 0;
  for (uint32_t shard = 0; shard < kShards; ++shard) {
    s.shardStart[shard] = running;
    for (int64_t c = 0; c < chunks; ++c) {
      uint32_t& n = s.chunkCounts[static_cast<size_t>(c) * kShards + shard];
      const uint32_t here = n;
      n = running;
      running += here;
    }
  }
  s.shardStart[kShards] = running;
  // Corner order is kept inside each group, with what the walk needs packed together.
  s.byShard.resize(3 * triangles.size());
  ParallelFor(chunks, 1, [&](int64_t begin, int64_t end) {
    for (int64_t c = begin; c < end; ++c) {
      uint32_t* cursor = &s.chunkCounts[static_cast<size_t>(c) * kShards];
      const auto [first, last] = TriangleRange(triangles.size(), c);
      for (size_t i = 3 * first; i < 3 * last; ++i) {
        // Advancing the cursor uses up chunkCounts, which holds no counts after this. Chunks write
        // to disjoint ranges of a shard, lower chunks first, which is what keeps the corner order.
        s.byShard[cursor[s.shardOf[i]]++] = Scratch::Entry{
            CornerOf(triangles, i).Position, faceNormals[i / 3], static_cast<uint32_t>(i)};
      }
    }
  });
}

void MeshAssembly::SumByShard(size_t triangleCount) {
  Scratch& s = scratch_;
  const size_t corners = 3 * triangleCount;
  s.firstOf.resize(corners);
  s.normalSums.resize(corners);
  s.dictionaries.resize(kShards);
  // Each shard walks its corners in corner order: the first occurrence of a position starts
  // its normal sum, later ones add to it, in the order a single walk would.
  ParallelFor(kShards, 1, [&](int64_t begin, int64_t end) {
    for (int64_t shard = begin; shard < end; ++shard) {
      VertexDictionary& dict = s.dictionaries[static_cast<size_t>(shard)];
      const uint32_t from = s.shardStart[static_cast<size_t>(shard)];
      const uint32_t to = s.shardStart[static_cast<size_t>(shard) + 1];
      dict.Clear();
      // An upper bound, reached when no position in the shard repeats.
      dict.Reserve(to - from);
      for (uint32_t n = from; n < to; ++n) {
        Scratch::Entry& e = s.byShard[n];
        // The stored value is the entry's place in byShard, so `found` leads a repeated position
        // straight to the entry holding its sum.
        const auto [found, added] = dict.TryEmplace(e.position, static_cast<int>(n));
        if (added) {
          s.firstOf[e.corner] = e.corner;
        } else {
          Scratch::Entry& head = s.byShard[static_cast<size_t>(found)];
          // Float addition depends on order, so adding in corner order keeps the sum the same to
          // the last bit, whichever worker runs the shard.
          head.normal += e.normal;
          s.firstOf[e.corner] = head.corner;
        }
      }
      // A second walk, since a sum is complete only after the whole shard is seen. Slots of
      // repeated corners are left unset and must not be read.
      for (uint32_t n = from; n < to; ++n) {
        const Scratch::Entry& e = s.byShard[n];
        if (s.firstOf[e.corner] == e.corner) s.normalSums[e.corner] = e.normal;
      }
    }
  });
}

void MeshAssembly::NumberVertices(std::span<const ColoredTriangle> triangles, int64_t chunks) {
  Scratch& s = scratch_;
  // Vertices are numbered by first occurrence in corner order.
  s.chunkFirsts.assign(static_cast<size_t>(chunks) + 1, 0);
  ParallelFor(chunks, 1, [&](int64_t begin, int64_t end) {
    for (int64_t c = begin; c < end; ++c) {
      const auto [first, last] = TriangleRange(triangles.size(), c);
      uint32_t firsts = 0;
      for (size_t i = 3 * first; i < 3 * last; ++i) firsts += s.firstOf[i] == i;
      s.chunkFirsts[static_cast<size_t>(c) + 1] = firsts;
    }
  });
  // Counts sit one place late, so the running sum turns them into starts: 0, 5, 2, 4 becomes 0, 5,
  // 7, 11, where chunk 1 starts at vertex 5 and there are 11 in all.
  for (size_t c = 1; c < s.chunkFirsts.size(); ++c) s.chunkFirsts[c] += s.chunkFirsts[c - 1];
  // With no triangles the list is a single zero, giving no vertices.
  const size_t vertices = s.chunkFirsts.back();
  vertexList.resize(vertices);
  coloredVertexList.resize(vertices);
  normalList.resize(vertices);
  s.vertexOf.resize(3 * triangles.size());
  ParallelFor(chunks, 1, [&](int64_t begin, int64_t end) {
    for (int64_t c = begin; c < end; ++c) {
      uint32_t next = s.chunkFirsts[static_cast<size_t>(c)];
      const auto [first, last] = TriangleRange(triangles.size(), c);
      for (size_t i = 3 * first; i < 3 * last; ++i) {
        // Repeats get no vertexOf entry; WriteIndices reaches theirs through firstOf.
        if (s.firstOf[i] != i) continue;
        const ColoredVertex& v = CornerOf(triangles, i);
        s.vertexOf[i] = next;
        vertexList[next] = v.Position;
        coloredVertexList[next] = v;
        normalList[next] = s.normalSums[i];
        ++next;
      }
    }
  });
}

// A stage of its own because a corner's first occurrence may lie in an earlier chunk, which
// another worker could still be numbering during NumberVertices.
void MeshAssembly::WriteIndices(size_t triangleCount, int64_t chunks, bool reverse) {
  const Scratch& s = scratch_;
  // Every corner takes the vertex of its first occurrence.
  ParallelFor(chunks, 1, [&](int64_t begin, int64_t end) {
    for (int64_t c = begin; c < end; ++c) {
      const auto [first, last] = TriangleRange(triangleCount, c);
      for (size_t t = first; t < last; ++t) {
        int ids[3];
        for (size_t k = 0; k < 3; ++k) ids[k] = static_cast<int>(s.vertexOf[s.firstOf[3 * t + k]]);
        indexList[3 * t] = reverse ? ids[2] : ids[0];
        indexList[3 * t + 1] = ids[1];
        indexList[3 * t + 2] = reverse ? ids[0] : ids[2];
      }
    }
  });
}

// Refills the caller's vector, so one kept between rebuilds can reuse its storage; the overload
// below returns a new one.
void MeshAssembly::VertexColors(std::vector<Color>& colors) const {
  colors.resize(coloredVertexList.size());
  for (size_t i = 0; i < colors.size(); ++i) colors[i] = coloredVertexList[i].Color;
}

std::vector<Color> MeshAssembly::VertexColors() const {
  std::vector<Color> colors;
  VertexColors(colors);
  return colors;
}

}  // namespace valdrek
