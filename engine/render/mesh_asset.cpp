/*
 * Turns the lists read from content into one cached Mesh. Check reports the first problem it finds
 * as text; Reflect registers it as the validation step, and shared() consults it again before
 * filling the mesh, so both apply the same rules.
 */
#include "engine/render/mesh_asset.h"

#include <algorithm>

#include "engine/content/registration.h"

namespace valdrek {

std::string MeshAsset::Check() const {
  if (vertices.empty()) return "a mesh needs vertices";
  if (triangles.size() % 3 != 0) {
    return std::to_string(triangles.size()) + " triangle indices is not a multiple of three";
  }
  for (uint32_t i : triangles) {
    // Indices count from zero: with 4 vertices, 3 passes and 4 is reported.
    if (i >= vertices.size()) {
      return "triangle index " + std::to_string(i) + " is beyond the " +
             std::to_string(vertices.size()) + " vertices";
    }
  }
  const auto per_vertex = [&](size_t size, const char* what) -> std::string {
    if (size == 0 || size == vertices.size()) return "";
    return std::to_string(size) + " " + what + " for " + std::to_string(vertices.size()) +
           " vertices";
  };
  for (const std::string& p :
       {per_vertex(normals.size(), "normals"), per_vertex(uv.size(), "texture coordinates"),
        per_vertex(colors.size(), "colours")}) {
    if (!p.empty()) return p;
  }
  return "";
}

std::shared_ptr<Mesh> MeshAsset::shared() {
  if (mesh_) return mesh_;
  auto mesh = std::make_shared<Mesh>(name());
  // Checked at load; a mesh made in code that fails the check stays empty.
  if (Check().empty()) {
    // Vertices go first, because the other setters measure their lists and indices against the
    // vertex count.
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetUVs(uv);
    mesh->SetColors(colors);
    mesh->SetTriangles(triangles);
    // Needs the triangles in place, since normals are summed from the faces.
    if (normals.empty()) mesh->RecalculateNormals();
  }
  // Kept even when the check failed, so later changes to the lists do not reach the mesh.
  mesh_ = std::move(mesh);
  return mesh_;
}

void MeshAsset::Reflect(TypeBuilder<MeshAsset>& t) {
  t.Field("vertices", &MeshAsset::vertices)
      .Field("normals", &MeshAsset::normals)
      .Field("uv", &MeshAsset::uv)
      .Field("colors", &MeshAsset::colors)
      .Field("triangles", &MeshAsset::triangles)
      .Validate([](const MeshAsset& m) { return m.Check(); });
}

}  // namespace valdrek
