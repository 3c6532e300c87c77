/*
 * Turns Bullet's contact manifolds into enter events in two phases. Collect resolves each contact
 * point to a pair of colliders, groups the points by pair and keeps the pairs missing from
 * touching_, the set its previous call left behind. Dispatch then empties starts_ and calls the
 * components on both sides of each pair. Collect replaces both starts_ and touching_, so events
 * not dispatched before the next Collect are lost.
 */
#include "engine/physics/contact_tracker.h"

#include <functional>
#include <unordered_map>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_proxy.h"
#include "engine/physics/rigidbody.h"

namespace valdrek {

namespace {

// The collider behind one side of a contact point: a collider's own object, or the
// compound child `index` of a body.
Collider* Resolve(const btCollisionObject* object, int index) {
  // The user pointer must have been stored as a PhysicsTag*; its kind then tells which derived
  // proxy the tag can be cast to.
  const auto* tag = static_cast<const PhysicsTag*>(object->getUserPointer());
  if (tag == nullptr) return nullptr;
  if (tag->kind == ProxyKind::Collider) return static_cast<const ColliderProxy*>(tag)->owner;
  const auto* body = static_cast<const BodyProxy*>(tag);
  // children must keep the order of the compound's child shapes, since Bullet's child index is
  // used on it directly.
  if (index < 0 || static_cast<size_t>(index) >= body->children.size()) return nullptr;
  return body->children[static_cast<size_t>(index)];
}

// Only a collider with a Bullet object of its own can answer true; a body's object answers false
// whatever its children are.
bool IsTrigger(const btCollisionObject* object) {
  const auto* tag = static_cast<const PhysicsTag*>(object->getUserPointer());
  return tag != nullptr && tag->kind == ProxyKind::Collider &&
         static_cast<const ColliderProxy*>(tag)->trigger;
}

// Every object that hears about a collider's contacts: its own, and its rigid body's.
void Deliver(Collider& collider, const std::function<void(Component&)>& send) {
  // Receivers and components are held as Refs because a handler may destroy one that still waits
  // for its turn; each is looked up again just before use.
  std::vector<Ref<GameObject>> receivers{&collider.gameObject()};
  if (Rigidbody* r = collider.attachedRigidbody();
      r != nullptr && &r->gameObject() != &collider.gameObject())
    receivers.emplace_back(&r->gameObject());
  for (auto& ref : receivers) {
    GameObject* go = ref.get();
    if (go == nullptr || go->destroyed() || !go->activeInHierarchy()) continue;
    std::vector<Ref<Component>> components;
    for (Component* c : go->GetComponents<Component>()) components.emplace_back(c);
    for (auto& c : components)
      if (Component* live = c.get()) send(*live);
  }
}

Collision About(Collider& other, Collider& self, const std::vector<ContactPoint>& contacts,
                bool flip) {
  Collision c;
  c.collider = &other;
  c.rigidbody = other.attachedRigidbody();
  c.gameObject = c.rigidbody != nullptr ? &c.rigidbody->gameObject() : &other.gameObject();
  c.transform = &c.gameObject->transform();
  for (ContactPoint p : contacts) {
    if (flip) p.normal = -p.normal;
    p.thisCollider = &self;
    p.otherCollider = &other;
    c.contacts.push_back(p);
  }
  return c;
}

}  // namespace

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
  std::vector<Start> pairs;
  std::unordered_map<Key, size_t, KeyHash> index;
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    const bool trigger = IsTrigger(o0) || IsTrigger(o1);
    for (int i = 0; i < manifold->getNumContacts(); ++i) {
      const btManifoldPoint& pt = manifold->getContactPoint(i);
      Collider* c0 = Resolve(o0, pt.m_index0);
      Collider* c1 = Resolve(o1, pt.m_index1);
      if (c0 == nullptr || c1 == nullptr || c0 == c1) continue;
      // Ordering by instance id gives a pair one key whichever side Bullet lists first: ids 7 and
      // 3 always make {3, 7}.
      const bool swap = c1->instance_id() < c0->instance_id();
      const Key key{swap ? c1->instance_id() : c0->instance_id(),
                    swap ? c0->instance_id() : c1->instance_id()};
      const bool was = touching_.count(key) != 0;
      // A gap of 0.01 does not start a new pair, but the same point keeps an old pair touching.
      if (!was && pt.getDistance() > 0) continue;
      // A pair can have many points, also across manifolds; index maps its key to one entry in
      // pairs, and pairs keeps Bullet's order.
      auto [it, added] = index.try_emplace(key, pairs.size());
      if (added) {
        Start s;
        s.key = key;
        s.first = swap ? c1 : c0;
        s.second = swap ? c0 : c1;
        s.trigger = trigger;
        pairs.push_back(std::move(s));
      }
      Start& s = pairs[it->second];
      s.touching = true;
      // A pair that was already touching needs only its key carried over; no event will use its
      // points.
      if (was) continue;
      // Bullet's normal points from object 1 toward object 0.
      const Vector3 normal_toward_0 = bullet::ToGlm(pt.m_normalWorldOnB);
      ContactPoint p;
      p.point = bullet::ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      // Stored normals point toward `first`. When the swap made object 1 the first, Bullet's
      // normal has to be turned round.
      p.normal = swap ? -normal_toward_0 : normal_toward_0;
      p.separation = pt.getDistance();
      s.contacts.push_back(p);
    }
  }
  std::unordered_set<Key, KeyHash> now;
  starts_.clear();
  for (Start& s : pairs) {
    now.insert(s.key);
    if (touching_.count(s.key) == 0) starts_.push_back(std::move(s));
  }
  // Pairs not seen this time drop out here, so meeting again later counts as a new start.
  touching_ = std::move(now);
}

void ContactTracker::Dispatch() {
  // The list is moved to a local first, so handlers never run while starts_ itself is being
  // walked.
  const std::vector<Start> starts = std::move(starts_);
  starts_.clear();
  for (const Start& s : starts) {
    Collider* a = s.first.get();
    Collider* b = s.second.get();
    if (a == nullptr || b == nullptr) continue;
    if (s.trigger) {
      Deliver(*a, [b](Component& c) { c.OnTriggerEnter(*b); });
      Deliver(*b, [a](Component& c) { c.OnTriggerEnter(*a); });
    } else {
      const Collision for_a = About(*b, *a, s.contacts, false);
      const Collision for_b = About(*a, *b, s.contacts, true);
      Deliver(*a, [&](Component& c) { c.OnCollisionEnter(for_a); });
      Deliver(*b, [&](Component& c) { c.OnCollisionEnter(for_b); });
    }
  }
}

}  // namespace valdrek
