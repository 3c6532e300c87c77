#pragma once
// BoxCollider: a box of full `size` around `center`, along the object's own axes.
#include "engine/physics/collider.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class BoxCollider : public Collider {
 public:
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};

  Bounds bounds() const override;
  bool Raycast(const Ray& ray, float max_distance, RaycastHit& hit) const override;

  static void Reflect(TypeBuilder<BoxCollider>& t);

 protected:
  bool ShapeOutdated(const ColliderShape& built) const override;
  std::unique_ptr<ColliderShape> BuildShape(Vector3 world_scale) const override;
  bool FitShape(ColliderShape& built, Vector3 world_scale) const override;
  Vector3 ShapeCenter() const override { return center; }
};

}  // namespace valdrek
