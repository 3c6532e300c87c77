/*
 * Spins the object through an endless tween and dents its mesh on request. A dent scales each
 * vertex toward the mesh origin by a weight that falls with distance from the contact point, and
 * do_DestroyMesh then hands the result to the collider. Awake makes sure a filter exists before
 * Start caches it, and the dent methods rely on that cached reference.
 */
#include "game/testbench/mesh_destroyer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/registration.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_filter.h"
#include "engine/tween/tweens.h"

namespace valdrek {

void MeshDestroyer::Awake() {
  if (GetComponent<MeshFilter>() == nullptr) gameObject().AddComponent<MeshFilter>();
}

void MeshDestroyer::Start() {
  meshFilter = GetComponent<MeshFilter>();
  meshCollider = GetComponent<MeshCollider>();
  // Each loop adds a full turn at constant speed, so the restart lands on the starting angle and
  // shows no jump.
  DOLocalRotate(transform(), Vector3(0, 360, 0), rotDuration, TweenRotateMode::LocalAxisAdd)
      .SetEase(TweenEase::Linear)
      .SetLoops(-1, TweenLoopType::Restart);
}

void MeshDestroyer::DestroyVerticesAtContactPoint(Vector3 contactPoint) {
  if (!meshFilter || meshFilter->sharedMesh == nullptr) {
    Debug::LogWarning("MeshFilter has no mesh assigned!");
    return;
  }
  // Fetched only after the check above; the dent is written through this mesh and not through the
  // shared one.
  Mesh& mesh = meshFilter->mesh();
  std::vector<Vector3> vertices = mesh.vertices();
  std::vector<Vector3> normals = mesh.normals();
  for (size_t i = 0; i < vertices.size(); ++i) {
    // Nearness runs from 1 at the contact point to 0 at destroyRadius and beyond. With a radius of
    // 0.2, a vertex 0.1 away gets 0.5.
    const float t =
        std::clamp(1.0f - math::Distance(vertices[i], contactPoint) / destroyRadius, 0.0f, 1.0f);
    // The exponent shapes the falloff: a nearness of 0.5 gives a weight of 0.5 at factor 1,
    // halving the vertex's coordinates, but 0.25 at factor 2, leaving three quarters of them.
    const float w = std::clamp(std::pow(t, falloffFactor), 0.0f, 1.0f);
    vertices[i] *= 1.0f - w;
    // A mesh may hold fewer normals than vertices.
    if (i < normals.size()) normals[i] *= 1.0f - w;
  }
  mesh.SetVertices(std::move(vertices));
  mesh.SetNormals(std::move(normals));
  // The vertices have moved, so the old bounds no longer describe the mesh.
  mesh.RecalculateBounds();
}

void MeshDestroyer::do_DestroyMesh(Vector3 contactPoint) {
  DestroyVerticesAtContactPoint(contactPoint);
  // Runs after the dent so that the collider receives the changed shape; an object without a
  // collider is still dented.
  if (meshCollider && meshFilter) meshCollider->set_sharedMesh(meshFilter->sharedMesh);
}

Vector3 MeshDestroyer::NearestVertex(const Transform& trans, const MeshFilter* mf, Vector3 point) {
  const Vector3 local = trans.InverseTransformPoint(point);
  Vector3 nearest(0, 0, 0);
  float best = std::numeric_limits<float>::infinity();
  if (mf != nullptr && mf->sharedMesh != nullptr) {
    for (const Vector3& v : mf->sharedMesh->vertices()) {
      const Vector3 d = v - local;
      // Squared distances give the same order as true ones and save a square root for each vertex.
      const float squared = glm::dot(d, d);
      if (squared < best) {
        best = squared;
        nearest = v;
      }
    }
  }
  return trans.TransformPoint(nearest);
}

void MeshDestroyer::storeMeshVertices() {
  // Both lists are rebuilt from nothing, so a repeated call does not append duplicates.
  originalMeshVertices.clear();
  destroyedMeshVertices.clear();
  for (const Ref<MeshFilter>& mf : meshFilters) {
    MeshVertexStructure verts;
    // A missing filter or mesh still adds an empty entry, which keeps the indices in line with
    // meshFilters.
    if (mf && mf->sharedMesh != nullptr) verts.meshVerts = mf->sharedMesh->vertices();
    originalMeshVertices.push_back(verts);
    destroyedMeshVertices.push_back(verts);
  }
}

void MeshDestroyer::Reflect(TypeBuilder<MeshDestroyer>& t) {
  t.Field("destroyRadius", &MeshDestroyer::destroyRadius)
      .Field("falloffFactor", &MeshDestroyer::falloffFactor)
      .Field("rotDuration", &MeshDestroyer::rotDuration)
      .Field("meshFilters", &MeshDestroyer::meshFilters);
}

}  // namespace valdrek
