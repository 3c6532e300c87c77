#pragma once
// MeshDestroyer: a mesh prototype. It spins its object without end and dents its own copy
// of the mesh around a contact point by pulling nearby vertices toward the mesh origin.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace valdrek {

class MeshCollider;
class MeshFilter;
template <class T>
class TypeBuilder;

class MeshDestroyer : public Component {
 public:
  struct MeshVertexStructure {
    std::vector<Vector3> meshVerts;
  };

  float destroyRadius = 0.2f;
  float falloffFactor = 1;
  float rotDuration = 0;
  std::vector<Ref<MeshFilter>> meshFilters;

  // The object needs a mesh filter: one is added when it has none.
  void Awake() override;
  void Start() override;
  // Dents the mesh, then gives the collider the dented mesh.
  void do_DestroyMesh(Vector3 contactPoint);
  // Dents the mesh; the point is compared with the vertices in the mesh's own coordinates.
  void DestroyVerticesAtContactPoint(Vector3 contactPoint);
  // The world position of the vertex of `mf`'s mesh nearest to a world point (the first of
  // equals; `trans`'s origin when there is no vertex).
  static Vector3 NearestVertex(const Transform& trans, const MeshFilter* mf, Vector3 point);

  static void Reflect(TypeBuilder<MeshDestroyer>& t);

 private:
  // Keeps the filters' vertices as they are and as they will be dented; nothing calls it.
  void storeMeshVertices();

  Ref<MeshFilter> meshFilter;
  Ref<MeshCollider> meshCollider;
  std::vector<MeshVertexStructure> originalMeshVertices;
  std::vector<MeshVertexStructure> destroyedMeshVertices;
};

}  // namespace valdrek
