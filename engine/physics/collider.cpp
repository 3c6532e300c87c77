/*
 * Ties a collider's enabled state to its engine's physics world, and finds the rigid body it moves
 * with by climbing the transform parents.
 */
#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_proxy.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace valdrek {

Collider::Collider() = default;

// world_ and proxy_ keep their null defaults, so a copy belongs to no world until its own OnEnable
// adds it.
Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}

Collider::~Collider() {
  if (world_ != nullptr) world_->Remove(*this);
}

void Collider::OnEnable() {
  engine().Get<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
  if (world_ != nullptr) world_->Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t != nullptr; t = t->parent())
    for (Rigidbody* r : t->gameObject().GetComponents<Rigidbody>())
      if (r->enabled()) return r;
  return nullptr;
}

const ColliderShape* Collider::builtShape() const {
  return proxy_ != nullptr ? proxy_->built.get() : nullptr;
}

}  // namespace valdrek
