#pragma once
// SphereCollider: a ball of `radius` around `center` (object space). Under a non-uniform
// scale the ball stays round, with the radius scaled by the largest scale component.
#include "engine/physics/collider.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class SphereCollider : public Collider {
 public:
  Vector3 center{0, 0, 0};
  float radius = 0.5f;

  // The ball's centre and radius in the world.
  Vector3 worldCenter() const;
  float worldRadius() const;

  Bounds bounds() const override;
  bool Raycast(const Ray& ray, float max_distance, RaycastHit& hit) const override;

  static void Reflect(TypeBuilder<SphereCollider>& t);

 protected:
  bool ShapeOutdated(const ColliderShape& built) const override;
  std::unique_ptr<ColliderShape> BuildShape(Vector3 world_scale) const override;
  bool FitShape(ColliderShape& built, Vector3 world_scale) const override;
  Vector3 ShapeCenter() const override { return center; }
};

}  // namespace valdrek
