/*
 * Filters the vertex list of the object's mesh by distance and writes the survivors back in one
 * call. It depends on Awake having cached the filter; without one it reports and changes nothing.
 */
#include "game/testbench/mesh_vertex_destroyer.h"

#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_filter.h"

namespace valdrek {

void MeshVertexDestroyer::Awake() {
  meshFilter = GetComponent<MeshFilter>();
}

void MeshVertexDestroyer::DeleteVerticesOutsideSphere() {
  if (!meshFilter)
    return (void)fault_.Report(*this, "MeshVertexDestroyer", "no MeshFilter on the object");
  Mesh& mesh = meshFilter->mesh();
  const Vector3 centre = transform().position();
  // Survivors are gathered in a separate list, so the mesh's own vertices stay unchanged while the
  // loop reads them.
  std::vector<Vector3> kept;
  for (const Vector3& v : mesh.vertices())
    if (math::Distance(v, centre) <= sphereRadius) kept.push_back(v);
  mesh.SetVertices(std::move(kept));
}

void MeshVertexDestroyer::Reflect(TypeBuilder<MeshVertexDestroyer>& t) {
  t.Field("sphereRadius", &MeshVertexDestroyer::sphereRadius)
      .Method("DeleteVerticesOutsideSphere", &MeshVertexDestroyer::DeleteVerticesOutsideSphere);
}

}  // namespace valdrek
