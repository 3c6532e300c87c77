#pragma once
// Turns the polygoniser's triangles into the vertex, index and normal lists of one mesh,
// optionally welding vertices that share an exact position. These are the generator's lists;
// the generator component owns one MeshAssembly and reuses it at every rebuild.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "game/planet/surface/colored_triangle.h"
#include "game/planet/surface/surface_mesh.h"
#include "game/planet/surface/vertex_dictionary.h"

namespace valdrek {

class MeshAssembly {
 public:
  std::vector<Vector3> vertexList;               // mesh-local positions
  std::vector<ColoredVertex> coloredVertexList;  // index-aligned with vertexList
  std::vector<Vector3> normalList;   // summed unit face normals, index-aligned with vertexList
  std::vector<int> indexList;        // three per triangle
  std::vector<Vector3> faceNormals;  // per triangle
  // Set by every assembly: the vertex count exceeds 65,535, so the mesh must switch to
  // 32-bit indices.
  bool uses32BitIndices = false;

  // Empty lists (their storage is kept for the next rebuild).
  void Clear();
  // Builds the lists from the triangles, replacing what they held. Without welding every
  // triangle gets three vertices of its own. With welding a position met again reuses the
  // index of its first occurrence (in triangle order), keeps that occurrence's colour and
  // adds the face normal to its sum, in triangle order. Face normals point out of the solid;
  // with a positive threshold the indices of each triangle are reversed so that its front
  // faces out too. The result does not depend on how the workers ran.
  void CreateVertexIndexNormalListsFromTriangles(std::span<const ColoredTriangle> triangles,
                                                 bool vertexWelding, float thresholdValue);
  // The colour of every vertex, index-aligned with vertexList.
  void VertexColors(std::vector<Color>& colors) const;
  std::vector<Color> VertexColors() const;

 private:
  // Welding in five stages, all on the worker threads: face normals and the shard of every
  // corner, the corners grouped by shard, each shard's positions matched and normals summed,
  // vertices numbered by first occurrence, and the indices.
  void Weld(std::span<const ColoredTriangle> triangles, bool reverse);
  void CountShards(std::span<const ColoredTriangle> triangles, int64_t chunks);
  void GroupByShard(std::span<const ColoredTriangle> triangles, int64_t chunks);
  void SumByShard(size_t triangleCount);
  void NumberVertices(std::span<const ColoredTriangle> triangles, int64_t chunks);
  void WriteIndices(size_t triangleCount, int64_t chunks, bool reverse);
  static std::pair<size_t, size_t> TriangleRange(size_t count, int64_t chunk);

  // Working storage of the welding, kept from one rebuild to the next.
  struct Scratch {
    std::vector<uint32_t> shardOf;      // per corner (3 per triangle)
    std::vector<uint32_t> chunkCounts;  // per chunk and shard
    struct Entry {
      Vector3 position;
      Vector3 normal;  // the face normal; at a first occurrence, the running sum
      uint32_t corner;
    };
    std::vector<Entry> byShard;         // corners grouped by shard, in corner order
    std::vector<uint32_t> shardStart;   // per shard, start in byShard; one extra at the end
    std::vector<uint32_t> firstOf;      // per corner, the first corner with its position
    std::vector<Vector3> normalSums;    // per first corner
    std::vector<uint32_t> vertexOf;     // per first corner, its vertex index
    std::vector<uint32_t> chunkFirsts;  // first corners per chunk, then their running sum
    std::vector<VertexDictionary> dictionaries;  // one per shard
  };
  Scratch scratch_;
};

// (p2 - p0) x (p1 - p0) normalised, or zero when its length is 0.00001 or less.
Vector3 FaceNormal(const ColoredTriangle& triangle);

// Each vector divided by its length when that exceeds 0.00001, else zero.
void NormalizedArrayFromList(std::span<const Vector3> list, std::vector<Vector3>& out);
std::vector<Vector3> NormalizedArrayFromList(std::span<const Vector3> list);

}  // namespace valdrek
