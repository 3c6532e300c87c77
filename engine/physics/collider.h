#pragma once
// Collider: the shape of a scene object for rays, triggers and contacts.
// A collider is in its engine's physics world while it is enabled and its object is
// active. It follows its object's world transform, scale included, and its layer is its
// object's layer. A trigger collider reports overlaps (OnTriggerEnter) instead of
// pushing anything.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/bounds.h"
#include "engine/render/ray.h"

namespace valdrek {

class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;
struct ColliderShape;

class Collider : public Component {
 public:
  Collider();
  // A copy takes the settings, not the world state.
  Collider(const Collider& other);
  ~Collider() override;

  bool isTrigger = false;

  // World-space box around the shape.
  virtual Bounds bounds() const = 0;
  // The rigid body this collider moves with: the first enabled Rigidbody on its object
  // or on an ancestor; null when there is none.
  Rigidbody* attachedRigidbody() const;
  // Exact ray test against this collider alone, in world space, up to `max_distance`
  // along the ray. Layers, triggers and whether the collider is in the world are the
  // caller's business. A ray that starts inside a sphere or box, or meets the back of a
  // mesh triangle, does not hit it. Fills point, normal, distance, collider and
  // triangleIndex.
  virtual bool Raycast(const Ray& ray, float max_distance, RaycastHit& hit) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  friend class PhysicsWorld;
  // True when `built` no longer matches the settings (its shape must be built again).
  virtual bool ShapeOutdated(const ColliderShape& built) const = 0;
  // The shape for the current settings at this world scale; the result's shape is null
  // when there is nothing to collide with.
  virtual std::unique_ptr<ColliderShape> BuildShape(Vector3 world_scale) const = 0;
  // Fits a built shape to the current settings and world scale; true when its size
  // changed.
  virtual bool FitShape(ColliderShape& built, Vector3 world_scale) const = 0;
  // Where the shape's frame sits in the object's own space.
  virtual Vector3 ShapeCenter() const { return Vector3(0); }
  // The shape the world built last; null outside the world.
  const ColliderShape* builtShape() const;

 private:
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<ColliderProxy> proxy_;
};

}  // namespace valdrek
