/*
 * Answers Bullet's two questions about a static mesh, its world box and the triangles near a body,
 * straight from the mesh's arrays. Both lock the weak mesh pointer before reading the mesh and
 * hold it until they return. Scaling is applied to each answer, so a new scale needs no rebuild.
 */
#include "engine/physics/grid_mesh_shape.h"

#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include "engine/physics/bullet_convert.h"

namespace valdrek {

GridMeshShape::GridMeshShape(std::shared_ptr<const Mesh> mesh,
                             std::shared_ptr<const TriangleGrid> grid)
    : mesh_(mesh), grid_(std::move(grid)) {
  // A concave kind that Bullet's own code does not take for one of its shapes.
  m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;
}

void GridMeshShape::getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
  const std::shared_ptr<const Mesh> mesh = mesh_.lock();
  if (mesh == nullptr) {
    aabbMin = aabbMax = t.getOrigin();
    return;
  }
  const Bounds& b = mesh->bounds();
  // The centre keeps the sign of the scaling but the half extents must not: centre 2 and extent 1
  // at scale -3 give -6 and 3, the box -9 to -3.
  const btVector3 s = scaling_.absolute();
  const btVector3 centre = bullet::ToBt(b.center) * scaling_;
  const btVector3 extents = bullet::ToBt(b.extents) * s;
  btTransformAabb(centre - extents, centre + extents, getMargin(), t, aabbMin, aabbMax);
}

void GridMeshShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                        const btVector3& aabbMax) const {
  // The box in the mesh's own (unscaled) space.
  Vector3 lo, hi;
  for (int a = 0; a < 3; ++a) {
    const float s = scaling_[a];
    // A flattened axis cannot be divided out, so no triangle is reported.
    if (s == 0) return;
    const float p = aabbMin[a] / s, q = aabbMax[a] / s;
    // A negative scale swaps the ends: 2 to 4 at scale -2 becomes -1 and -2, so lo is -2.
    lo[a] = std::min(p, q);
    hi[a] = std::max(p, q);
  }
  const std::shared_ptr<const Mesh> mesh = mesh_.lock();
  if (mesh == nullptr) return;
  const std::vector<Vector3>& v = mesh->vertices();
  const std::vector<uint32_t>& idx = mesh->GetTriangles(0);
  grid_->ForEachRunIn(lo, hi, [&](uint32_t first, uint32_t end) {
    for (uint32_t t = first; t < end; ++t) {
      btVector3 tri[3];
      for (int k = 0; k < 3; ++k) tri[k] = bullet::ToBt(v[idx[3 * t + k]]) * scaling_;
      callback->processTriangle(tri, 0, static_cast<int>(t));
    }
  });
}

}  // namespace valdrek
