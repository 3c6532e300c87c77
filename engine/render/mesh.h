#pragma once
// Mesh: vertex data (positions, normals, texture coordinates, colours) and the triangle
// indices of one or more sub-meshes. Data only; nothing here draws.
//
// Index format: 16-bit meshes address at most 65,535 vertices. Setting triangles on a
// 16-bit mesh with more vertices than that does not fail: the mesh switches itself to
// 32-bit indices, logs a warning and sets indexFormatWidened().
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/bounds.h"

namespace valdrek {

enum class IndexFormat { UInt16, UInt32 };

class Mesh : public Object {
 public:
  // The most vertices a 16-bit mesh can address.
  static constexpr int kMaxUInt16Vertices = 65535;

  Mesh() = default;
  explicit Mesh(std::string name) : Object(std::move(name)) {}
  // A copy is a new mesh with the same data.
  Mesh(const Mesh& other) = default;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  // False (and an error line, mesh unchanged) when existing triangles use indices beyond
  // the new count. Normals, coordinates and colours of another length are dropped.
  bool SetVertices(std::vector<Vector3> vertices);
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  // Per-vertex data: empty, or exactly one entry per vertex (otherwise an error line and
  // the data is not taken).
  const std::vector<Vector3>& normals() const { return normals_; }
  bool SetNormals(std::vector<Vector3> normals);
  const std::vector<Vector2>& uv() const { return uv_; }  // texture coordinates, channel 0
  bool SetUVs(std::vector<Vector2> uv);
  const std::vector<Color>& colors() const { return colors_; }
  bool SetColors(std::vector<Color> colors);

  int subMeshCount() const { return static_cast<int>(sub_meshes_.size()); }
  // Sub-meshes beyond the new count are dropped; new ones are empty.
  void set_subMeshCount(int count);
  // Three indices per triangle, each below vertexCount(). False (and an error line, the
  // sub-mesh unchanged) for a bad sub-mesh, a count not divisible by three or an index
  // out of range. The sub-mesh count grows to hold `submesh`.
  bool SetTriangles(std::vector<uint32_t> indices, int submesh = 0, bool calculate_bounds = true);
  // The indices of one sub-mesh; empty for an unknown sub-mesh.
  const std::vector<uint32_t>& GetTriangles(int submesh = 0) const;
  // Every sub-mesh's indices, in sub-mesh order.
  std::vector<uint32_t> triangles() const;
  int triangleCount() const;

  IndexFormat indexFormat() const { return index_format_; }
  // Asking for 16 bits while more than 65,535 vertices are in use keeps 32 bits (and
  // sets the widened flag).
  void set_indexFormat(IndexFormat format);
  // Set when the mesh had to switch itself from 16-bit to 32-bit indices.
  bool indexFormatWidened() const { return index_format_widened_; }

  // Box around all vertices (zero box at the origin for an empty mesh).
  void RecalculateBounds();
  // Per-vertex normals: the normalised sum of the unit normals of the faces that use the
  // vertex, faces oriented toward (b - a) x (c - a).
  void RecalculateNormals();
  const Bounds& bounds() const { return bounds_; }
  void set_bounds(const Bounds& bounds) { bounds_ = bounds; }

  // Drops all vertex data and triangles (sub-mesh count becomes 1, format kept).
  void Clear();
  // Grows with every change of vertices or triangles; colliders use it to notice edits.
  uint64_t version() const { return version_; }

 private:
  bool CheckPerVertex(size_t size, const char* what) const;
  void WidenIfNeeded();
  void Changed() { ++version_; }

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<std::vector<uint32_t>> sub_meshes_{1};
  IndexFormat index_format_ = IndexFormat::UInt16;
  bool index_format_widened_ = false;
  Bounds bounds_;
  uint64_t version_ = 0;
};

}  // namespace valdrek
