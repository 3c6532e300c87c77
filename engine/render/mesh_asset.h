#pragma once
// MeshAsset: a mesh written into content as data (the content tool's low-poly ships,
// shots, markers and the platform), named by its path such as "assets/meshes/ship_3".
//
// The file's fields are the mesh's per-vertex lists and its triangle indices; the mesh is
// built from them on first use and then shared by every filter that names the asset.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class MeshAsset : public Asset {
 public:
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;  // empty: computed from the triangles
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<uint32_t> triangles;

  // The problem with the lists ("" when they make a mesh): a triangle count not divisible
  // by three, an index beyond the vertices, per-vertex lists of another length.
  std::string Check() const;
  // The mesh, built once from the lists.
  std::shared_ptr<Mesh> shared();

  static void Reflect(TypeBuilder<MeshAsset>& t);

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace valdrek
