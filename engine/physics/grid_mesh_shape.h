#pragma once
// GridMeshShape: a static triangle mesh for Bullet that finds the triangles near a body
// through the mesh's TriangleGrid instead of a tree of its own, so it is ready as soon as
// the mesh is (physics internals only). It reads the mesh's arrays in place but does not
// keep the mesh alive: a mesh let go of by its collider is released at once, and until the
// collider's next update builds the shape again, the shape of a released mesh meets nothing.
#include <memory>

#include <BulletCollision/CollisionShapes/btConcaveShape.h>

#include "engine/physics/triangle_grid.h"
#include "engine/render/mesh.h"

namespace valdrek {

class GridMeshShape : public btConcaveShape {
 public:
  GridMeshShape(std::shared_ptr<const Mesh> mesh, std::shared_ptr<const TriangleGrid> grid);

  void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;
  void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                           const btVector3& aabbMax) const override;
  void setLocalScaling(const btVector3& scaling) override { scaling_ = scaling; }
  const btVector3& getLocalScaling() const override { return scaling_; }
  // Static only: no mass, no inertia.
  void calculateLocalInertia(btScalar, btVector3& inertia) const override {
    inertia.setValue(0, 0, 0);
  }
  const char* getName() const override { return "GridMesh"; }

 private:
  std::weak_ptr<const Mesh> mesh_;
  std::shared_ptr<const TriangleGrid> grid_;
  btVector3 scaling_{1, 1, 1};
};

}  // namespace valdrek
