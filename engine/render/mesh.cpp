/*
 * Holds per-vertex arrays and one index list per sub-mesh, and keeps them in step. SetVertices,
 * the per-vertex setters and SetTriangles check their input before storing it; on failure they log
 * an error, return false and leave the mesh as it was. Vertices therefore come first, then the
 * normals, colours and triangles that refer to them. Bounds are stored, and SetVertices does not
 * refresh them.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace valdrek {

namespace {

void Report(const Mesh& mesh, const std::string& problem, bool error) {
  Engine* engine = Engine::TryCurrent();
  // Without a current engine nothing is logged, but callers still learn of a failure from the
  // setter's return value.
  if (engine == nullptr) return;
  const std::string line = "Mesh '" + mesh.name() + "': " + problem;
  if (error) {
    engine->log().Error(line);
  } else {
    engine->log().Warning(line);
  }
}

// Gives 0 both for no triangles and for triangles that use only vertex 0, so SetVertices asks
// AnyTriangles first.
uint32_t MaxIndex(const std::vector<std::vector<uint32_t>>& subs) {
  uint32_t m = 0;
  for (const auto& s : subs)
    for (uint32_t i : s) m = std::max(m, i);
  return m;
}

bool AnyTriangles(const std::vector<std::vector<uint32_t>>& subs) {
  return std::any_of(subs.begin(), subs.end(), [](const auto& s) { return !s.empty(); });
}

}  // namespace

bool Mesh::SetVertices(std::vector<Vector3> vertices) {
  // If the highest index in use is 7, at least 8 vertices are needed. To go lower, replace the
  // triangles or call Clear first.
  if (AnyTriangles(sub_meshes_) && MaxIndex(sub_meshes_) >= vertices.size()) {
    Report(*this,
           "the triangles use vertex " + std::to_string(MaxIndex(sub_meshes_)) + " but only " +
               std::to_string(vertices.size()) + " vertices were given",
           true);
    return false;
  }
  vertices_ = std::move(vertices);
  // Arrays that no longer match the vertex count are dropped. Those of the same length are kept
  // unchanged, so normals may need recalculating after vertices move.
  if (normals_.size() != vertices_.size()) normals_.clear();
  if (uv_.size() != vertices_.size()) uv_.clear();
  if (colors_.size() != vertices_.size()) colors_.clear();
  WidenIfNeeded();
  Changed();
  return true;
}

bool Mesh::CheckPerVertex(size_t size, const char* what) const {
  // An empty array is accepted and removes that attribute.
  if (size == 0 || size == vertices_.size()) return true;
  Report(*this,
         std::to_string(size) + " " + what + " given for " + std::to_string(vertices_.size()) +
             " vertices",
         true);
  return false;
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
  if (!CheckPerVertex(normals.size(), "normals")) return false;
  normals_ = std::move(normals);
  Changed();
  return true;
}

bool Mesh::SetUVs(std::vector<Vector2> uv) {
  if (!CheckPerVertex(uv.size(), "texture coordinates")) return false;
  uv_ = std::move(uv);
  Changed();
  return true;
}

bool Mesh::SetColors(std::vector<Color> colors) {
  if (!CheckPerVertex(colors.size(), "colours")) return false;
  colors_ = std::move(colors);
  Changed();
  return true;
}

void Mesh::set_subMeshCount(int count) {
  // Lowering the count discards the last sub-meshes with their triangles; added ones start empty.
  sub_meshes_.resize(static_cast<size_t>(std::max(count, 0)));
  Changed();
}

bool Mesh::SetTriangles(std::vector<uint32_t> indices, int submesh, bool calculate_bounds) {
  if (submesh < 0) {
    Report(*this, "sub-mesh " + std::to_string(submesh) + " does not exist", true);
    return false;
  }
  if (indices.size() % 3 != 0) {
    Report(*this, std::to_string(indices.size()) + " triangle indices is not a multiple of 3",
           true);
    return false;
  }
  // Every index is checked before the sub-mesh list is resized, so a refused call adds no empty
  // sub-meshes.
  for (uint32_t i : indices) {
    if (i >= vertices_.size()) {
      Report(*this,
             "triangle index " + std::to_string(i) + " is out of range for " +
                 std::to_string(vertices_.size()) + " vertices",
             true);
      return false;
    }
  }
  // Setting sub-mesh 3 when only sub-mesh 0 exists makes four, with 1 and 2 left empty.
  if (static_cast<size_t>(submesh) >= sub_meshes_.size())
    sub_meshes_.resize(static_cast<size_t>(submesh) + 1);
  sub_meshes_[static_cast<size_t>(submesh)] = std::move(indices);
  WidenIfNeeded();
  if (calculate_bounds) RecalculateBounds();
  Changed();
  return true;
}

const std::vector<uint32_t>& Mesh::GetTriangles(int submesh) const {
  // Static, so the returned reference stays valid after the call.
  static const std::vector<uint32_t> kNone;
  if (submesh < 0 || static_cast<size_t>(submesh) >= sub_meshes_.size()) return kNone;
  return sub_meshes_[static_cast<size_t>(submesh)];
}

std::vector<uint32_t> Mesh::triangles() const {
  std::vector<uint32_t> all;
  // All sub-meshes index the same vertex array, so the lists can be joined without shifting any
  // index.
  for (const auto& s : sub_meshes_) all.insert(all.end(), s.begin(), s.end());
  return all;
}

int Mesh::triangleCount() const {
  size_t n = 0;
  for (const auto& s : sub_meshes_) n += s.size() / 3;
  return static_cast<int>(n);
}

void Mesh::set_indexFormat(IndexFormat format) {
  index_format_ = format;
  // Asking for 16-bit indices on a mesh too large for them switches it straight back to 32-bit.
  WidenIfNeeded();
}

void Mesh::WidenIfNeeded() {
  if (index_format_ != IndexFormat::UInt16 ||
      vertices_.size() <= static_cast<size_t>(kMaxUInt16Vertices))
    return;
  // With no triangles there are no indices to overflow, so the switch waits until SetTriangles
  // calls this again.
  if (!AnyTriangles(sub_meshes_)) return;
  index_format_ = IndexFormat::UInt32;
  index_format_widened_ = true;
  Report(*this,
         std::to_string(vertices_.size()) +
             " vertices do not fit 16-bit indices; switched to 32-bit indices",
         false);
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starts from a real vertex so that the box does not reach to the origin.
  Vector3 lo = vertices_.front(), hi = vertices_.front();
  for (const Vector3& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> sum(vertices_.size(), Vector3(0));
  for (const auto& s : sub_meshes_) {
    for (size_t i = 0; i + 2 < s.size(); i += 3) {
      // Needs no range check, because SetVertices and SetTriangles refuse any index beyond the
      // vertices.
      const Vector3 a = vertices_[s[i]], b = vertices_[s[i + 1]], c = vertices_[s[i + 2]];
      // Each triangle adds a unit normal, so large and small ones weigh the same. A vertex shared
      // by faces pointing along +X and +Y sums to (1, 1, 0) and ends as about (0.707, 0.707, 0).
      const Vector3 n = math::Normalized(glm::cross(b - a, c - a));
      for (size_t k = 0; k < 3; ++k) sum[s[i + k]] += n;
    }
  }
  for (Vector3& n : sum) n = math::Normalized(n);
  normals_ = std::move(sum);
  Changed();
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  // Leaves one empty sub-mesh, so no old index can make the next SetVertices fail. The index
  // format is not reset.
  sub_meshes_.assign(1, {});
  bounds_ = Bounds();
  Changed();
}

}  // namespace valdrek
