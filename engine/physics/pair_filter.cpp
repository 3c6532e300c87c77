/*
 * Answers Bullet's question whether two proxies with overlapping boxes are worth a contact test.
 * Each proxy is boiled down to a Side through the tag behind its user pointer, and the two Sides
 * are compared without regard to their order.
 */
#include "engine/physics/pair_filter.h"

#include "engine/physics/physics_proxy.h"

namespace valdrek {

namespace {

struct Side {
  bool participates = false;
  bool trigger = false;
  bool body = false;  // a rigid body's compound
  bool kinematic = false;
  const void* owner_body = nullptr;  // the rigid body it belongs to, if any
};

Side Read(const btBroadphaseProxy* proxy) {
  Side s;
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const auto* tag =
      object != nullptr ? static_cast<const PhysicsTag*>(object->getUserPointer()) : nullptr;
  if (tag == nullptr) return s;
  if (tag->kind == ProxyKind::Collider) {
    const auto* c = static_cast<const ColliderProxy*>(tag);
    s.participates = c->participates;
    s.trigger = c->trigger;
    s.owner_body = c->body;
  } else {
    const auto* b = static_cast<const BodyProxy*>(tag);
    s.participates = !b->children.empty();
    s.body = true;
    s.kinematic = b->kinematic;
    // Both branches store a Rigidbody pointer, so a body and its own collider compare equal.
    s.owner_body = b->owner;
  }
  return s;
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  const Side x = Read(a), y = Read(b);
  if (!x.participates || !y.participates) return false;
  if (x.owner_body != nullptr && x.owner_body == y.owner_body) return false;
  // Asked before motion, since a trigger beside a plain collider has no moving side and would be
  // refused below.
  if (x.trigger || y.trigger) return true;
  const bool x_moves = x.body && !x.kinematic;
  const bool y_moves = y.body && !y.kinematic;
  return x_moves || y_moves;
}

}  // namespace valdrek
