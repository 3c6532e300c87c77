#pragma once
// MeshCollider: the triangles of a mesh (every sub-mesh) as a collider. Setting the mesh
// always builds the shape again, also when the same mesh is set a second time, and an
// edit to the mesh (its version) is taken up at the next physics update. A mesh with no
// triangles gives no shape: the collider is then met by nothing.
//
// Rays meet only the front of a triangle, the side toward (b - a) x (c - a). A convex
// collider collides as the convex hull of the vertices (needed under a moving rigid
// body); rays still meet its triangles.
#include <cstdint>
#include <memory>

#include "engine/physics/collider.h"
#include "engine/physics/triangle_grid.h"
#include "engine/render/mesh.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  MeshCollider(const MeshCollider& other);

  bool convex = false;

  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void set_sharedMesh(std::shared_ptr<Mesh> mesh);
  // The mesh with a ray-cast structure that its maker built along with it: rays and contacts
  // then walk the grid's cells, and no tree is built. The grid stands for the mesh as it is
  // when set (one sub-mesh, every triangle listed); an edit to the mesh drops it.
  void set_sharedMesh(std::shared_ptr<Mesh> mesh, std::shared_ptr<const TriangleGrid> grid);
  const std::shared_ptr<const TriangleGrid>& triangleGrid() const { return grid_; }
  // Whether the grid is set and still stands for the mesh.
  bool usesTriangleGrid() const;

  Bounds bounds() const override;
  bool Raycast(const Ray& ray, float max_distance, RaycastHit& hit) const override;

  static void Reflect(TypeBuilder<MeshCollider>& t);

 protected:
  bool ShapeOutdated(const ColliderShape& built) const override;
  std::unique_ptr<ColliderShape> BuildShape(Vector3 world_scale) const override;
  bool FitShape(ColliderShape& built, Vector3 world_scale) const override;

 private:
  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<const TriangleGrid> grid_;
  uint64_t gridVersion_ = 0;  // the mesh's version when the grid was set
  uint64_t sets_ = 0;         // counts set_sharedMesh calls, so setting again rebuilds
};

}  // namespace valdrek
