#pragma once
// MeshFilter: hands its object's mesh to the renderer and to whoever reads it.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  // A copy shares the mesh (also an own copy made by mesh(), which the new filter copies
  // again when it asks for its own).
  MeshFilter(const MeshFilter& other) : Component(other), sharedMesh(other.sharedMesh) {}

  // The mesh, possibly shared with other filters and colliders.
  std::shared_ptr<Mesh> sharedMesh;

  // This filter's own copy of the mesh, made from the shared one on first use (an empty
  // mesh when there is none). Edits to it touch no other filter.
  Mesh& mesh();

  static void Reflect(TypeBuilder<MeshFilter>& t);

 private:
  std::shared_ptr<Mesh> own_;  // the copy mesh() made, while it is still the shared mesh
};

}  // namespace valdrek
