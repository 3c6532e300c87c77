/*
 * Mirrors the engine's colliders and rigid bodies in a Bullet world through one proxy each, and
 * answers ray queries from it. A step takes in collider poses, body poses and settings, matches
 * colliders to bodies, lets Bullet advance, writes poses back and then sends contacts. The proxies
 * remember what was last synchronised, and the dirty flags put off costly work until something has
 * changed. Bullet holds raw pointers into the proxies, so an object or shape is detached from the
 * world and from compounds before it is freed.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/mass_properties.h"
#include "engine/physics/pair_filter.h"
#include "engine/physics/physics_proxy.h"
#include "engine/physics/ray_candidates.h"
#include "engine/physics/rigidbody.h"

namespace valdrek {

using bullet::Pose;
using bullet::ToBt;
using bullet::ToGlm;

namespace {

// Bullet takes a mass of zero as immovable, so the lower bound stays above it.
constexpr float kMinMass = 1e-7f;
constexpr float kMaxMass = 1e9f;
constexpr float kPoseTolerance = 1e-6f;

template <class T>
void EraseValue(std::vector<T>& v, const T& value) {
  v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

// Works on the cached poses, so both proxies must be synchronised first. With an unrotated body at
// (1, 0, 0), a child frame at (3, 0, 0) gets the offset (2, 0, 0).
btTransform RelativePose(const BodyProxy& body, const ColliderProxy& child) {
  const Quaternion inv = glm::inverse(body.rotation);
  return Pose(inv * (child.frame_position - body.position), inv * child.frame_rotation);
}

bool Near(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > kPoseTolerance * kPoseTolerance) return false;
  const btQuaternion qa = a.getRotation(), qb = b.getRotation();
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped.
  return std::abs(std::abs(qa.dot(qb)) - 1.0f) <= kPoseTolerance;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : EngineModule(engine), last_dt_(static_cast<float>(engine.config().frame_time)) {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  filter_ = std::make_unique<PairFilter>();
  // Bullet keeps raw pointers to these parts; world_ is declared after them and is therefore
  // destroyed before them.
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                     solver_.get(), config_.get());
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  world_->setGravity(ToBt(gravity_));
  contacts_ = std::make_unique<ContactTracker>();
}

// Bodies go first: their colliders then stand alone, and removing those needs no compound rebuilt.
PhysicsWorld::~PhysicsWorld() {
  while (!bodies_.empty()) Remove(*bodies_.back());
  while (!colliders_.empty()) Remove(*colliders_.back());
}

void PhysicsWorld::Tick(FramePhase) {
  Simulate(engine().clock().deltaTime());
}

void PhysicsWorld::set_gravity(Vector3 gravity) {
  gravity_ = gravity;
  world_->setGravity(ToBt(gravity));
  // Bodies opt out of the world's gravity, so the new value reaches them through UpdateMass, which
  // this mark brings about.
  for (Rigidbody* r : bodies_) r->proxy_->mass_dirty = true;
}

// --- Joining and leaving -------------------------------------------------------------------

void PhysicsWorld::Add(Collider& c) {
  if (c.world_ == this) return;
  if (c.world_ != nullptr) c.world_->Remove(c);
  c.world_ = this;
  c.proxy_ = std::make_unique<ColliderProxy>(c);
  colliders_.push_back(&c);
  structure_dirty_ = true;
  // With no shape built yet, this first sync builds one and enters the object in the world. The
  // collider counts as standing alone until UpdateStructure finds its body.
  SyncCollider(c);
}

// The order matters: the object leaves the world, the body's compound lets go of the shape, and
// last the proxy that owns both is freed.
void PhysicsWorld::Remove(Collider& c) {
  if (c.world_ != this) return;
  ColliderProxy& p = *c.proxy_;
  if (p.in_world) {
    // Bodies resting on it must not sleep in mid-air once it is gone.
    btVector3 lo, hi;
    p.object->getCollisionShape()->getAabb(p.object->getWorldTransform(), lo, hi);
    for (Rigidbody* r : bodies_) {
      btRigidBody& body = *r->proxy_->body;
      if (body.isActive() || r->proxy_->children.empty()) continue;
      btVector3 blo, bhi;
      body.getAabb(blo, bhi);
      if (TestAabbAgainstAabb2(lo, hi, blo, bhi)) body.activate(true);
    }
  }
  Extract(p);
  if (p.body != nullptr && p.body->proxy_ != nullptr) {
    BodyProxy& b = *p.body->proxy_;
    // A trigger can have a body without being in its compound, and then there is nothing to
    // rebuild.
    if (std::find(b.children.begin(), b.children.end(), &c) != b.children.end()) {
      EraseValue(b.children, &c);
      RebuildBody(b);  // before the collider's shape goes
    }
  }
  EraseValue(colliders_, &c);
  c.proxy_.reset();
  c.world_ = nullptr;
  structure_dirty_ = true;
}

void PhysicsWorld::Add(Rigidbody& r) {
  if (r.world_ == this) return;
  if (r.world_ != nullptr) r.world_->Remove(r);
  r.world_ = this;
  r.proxy_ = std::make_unique<BodyProxy>(r);
  BodyProxy& b = *r.proxy_;
  b.position = r.transform().position();
  b.rotation = r.transform().rotation();
  b.compound = std::make_unique<btCompoundShape>(false);
  // The mass and inertia are placeholders that UpdateMass replaces. There is no motion state,
  // because SyncBodyPose and WriteBack carry the poses.
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b.compound.get(), btVector3(1, 1, 1));
  info.m_startWorldTransform = Pose(b.position, b.rotation);
  b.body = std::make_unique<btRigidBody>(info);
  // Cast to the tag type before it becomes a void pointer, since the pair filter reads it back as
  // a PhysicsTag.
  b.body->setUserPointer(static_cast<PhysicsTag*>(&b));
  // Set before the body enters the world, where Bullet would otherwise give it the world's gravity
  // whatever useGravity says.
  b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  bodies_.push_back(&r);
  // On this first pass the settings are stored and the mass is marked dirty; RebuildBody then
  // applies the mass and adds the body to the world.
  ApplySettings(b, last_dt_);
  RebuildBody(b);
  structure_dirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody& r) {
  if (r.world_ != this) return;
  BodyProxy& b = *r.proxy_;
  if (b.in_world) world_->removeRigidBody(b.body.get());
  b.in_world = false;
  // Its colliders now stand on their own.
  for (Collider* c : colliders_) {
    ColliderProxy& p = *c->proxy_;
    if (p.body != &r) continue;
    // Provisional: the next UpdateStructure hands the collider to a body further up its parent
    // chain if there is one.
    p.body = nullptr;
    p.participates = true;
    if (p.in_world) {
      Extract(p);
      Insert(p);
    }
  }
  EraseValue(bodies_, &r);
  r.proxy_.reset();
  r.world_ = nullptr;
  structure_dirty_ = true;
}

// --- Colliders ------------------------------------------------------------------------------

void PhysicsWorld::Insert(ColliderProxy& p) {
  if (p.in_world || p.object == nullptr) return;
  // With the pair filter installed, Bullet asks it instead of comparing these groups and masks.
  world_->addCollisionObject(p.object.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter);
  p.in_world = true;
}

void PhysicsWorld::Extract(ColliderProxy& p) {
  if (!p.in_world) return;
  world_->removeCollisionObject(p.object.get());
  p.in_world = false;
}

// Refits the Bullet object to the current shape and trigger flag. It leaves the world first and
// enters again at the end, so that its box and pairs form anew; a collider without a shape ends up
// with no object.
void PhysicsWorld::ReplaceProxyObject(ColliderProxy& p) {
  Extract(p);
  if (p.built == nullptr || p.built->shape == nullptr) {
    p.object.reset();
    return;
  }
  if (p.object == nullptr) {
    p.object = std::make_unique<btCollisionObject>();
    p.object->setUserPointer(static_cast<PhysicsTag*>(&p));
  }
  p.object->setCollisionShape(p.built->shape);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  p.object->setCollisionFlags(flags);
  // A trigger keeps watching for overlaps with resting bodies.
  p.object->forceActivationState(p.trigger ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  p.object->setWorldTransform(Pose(p.frame_position, p.frame_rotation));
  Insert(p);
}

namespace {

// Whether the chain from `t` to its root is the one recorded in `p`, link by link and
// version by version; records the current chain when it is not.
bool SameChain(ColliderProxy& p, const Transform& t) {
  int n = 0;
  bool same = p.chain_length >= 0;
  for (const Transform* link = &t; link != nullptr; link = link->parent(), ++n) {
    // Eight links fit. On meeting a ninth the record is marked invalid, and the caller computes
    // the matrix afresh.
    if (n == ColliderProxy::kChainLinks) {
      p.chain_length = -1;
      return false;
    }
    const std::pair<const Transform*, uint64_t> now{link, link->version()};
    // After the first difference the walk goes on, because the rest of the chain still has to be
    // recorded.
    if (same && (n >= p.chain_length || p.chain[static_cast<size_t>(n)] != now)) same = false;
    p.chain[static_cast<size_t>(n)] = now;
  }
  // A chain that became shorter can match link by link to its end, so the lengths must agree too.
  same = same && n == p.chain_length;
  p.chain_length = n;
  return same;
}

}  // namespace

// Refreshes the cached pose, then the shape, then the Bullet object. A replaced shape or a changed
// trigger flag takes the long way through ReplaceProxyObject; a mere move just updates the
// object's transform and box.
void PhysicsWorld::SyncCollider(Collider& c) {
  ColliderProxy& p = *c.proxy_;
  Transform& t = c.transform();
  // SameChain stands first because it also records the chain, which must happen even when no pose
  // is held yet.
  const bool unchanged = SameChain(p, t) && p.posed;
  const Matrix4 m = unchanged ? p.matrix : t.localToWorldMatrix();
  bool moved = !p.posed || m != p.matrix;
  if (moved) {
    p.matrix = m;
    p.scale = t.lossyScale();
    p.frame_rotation = t.rotation();
    p.posed = true;
  }
  // Worked out on each sync, since the shape's centre can change while the matrix does not.
  const Vector3 frame_position = Vector3(m * Vector4(c.ShapeCenter(), 1.0f));
  moved = moved || frame_position != p.frame_position;
  p.frame_position = frame_position;

  BodyProxy* body = p.body != nullptr ? p.body->proxy_.get() : nullptr;
  // Keeps the outgoing shape alive until the function returns, as the Bullet object and perhaps a
  // compound still point to it.
  std::unique_ptr<ColliderShape> old;
  bool replaced = false;
  if (p.built == nullptr || c.ShapeOutdated(*p.built)) {
    old = std::move(p.built);
    p.built = c.BuildShape(p.scale);
    replaced = true;
  } else if (c.FitShape(*p.built, p.scale)) {
    moved = true;
    // The shape object is the same, so no rebuild is needed, but the compound's box and the
    // inertia no longer fit it.
    if (body != nullptr) body->aabb_dirty = body->mass_dirty = true;
  }
  if (replaced || c.isTrigger != p.trigger) {
    p.trigger = c.isTrigger;
    p.participates = p.trigger || p.body == nullptr;
    ReplaceProxyObject(p);
    structure_dirty_ = true;
    if (body != nullptr &&
        std::find(body->children.begin(), body->children.end(), &c) != body->children.end()) {
      // A new trigger or a collider left without a shape must go before the rebuild, which reads
      // the shape of every child.
      if (p.trigger || p.object == nullptr) EraseValue(body->children, &c);
      RebuildBody(*body);  // before the old shape goes
    }
    // ReplaceProxyObject has already placed the object at the new pose.
    return;
  }
  if (moved && p.object != nullptr) {
    p.object->setWorldTransform(Pose(p.frame_position, p.frame_rotation));
    // Queries search the broadphase between steps, so the box has to follow now and not at the
    // next step.
    if (p.in_world) world_->updateSingleAabb(p.object.get());
  }
}

void PhysicsWorld::SyncTransforms() {
  // Index loop: syncing never adds or removes colliders, but stay safe.
  for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
}

// --- Bodies ----------------------------------------------------------------------------------

void PhysicsWorld::UpdateStructure() {
  std::unordered_map<const GameObject*, Rigidbody*> owners;
  // If two bodies share an object, try_emplace keeps the one that joined first.
  for (Rigidbody* r : bodies_) owners.try_emplace(&r->gameObject(), r);
  std::unordered_map<Rigidbody*, std::vector<Collider*>> wanted;
  for (Collider* c : colliders_) {
    ColliderProxy& p = *c->proxy_;
    Rigidbody* body = nullptr;
    for (Transform* t = &c->transform(); t != nullptr && body == nullptr; t = t->parent())
      if (auto it = owners.find(&t->gameObject()); it != owners.end()) body = it->second;
    const bool participates = p.trigger || body == nullptr;
    if (body != p.body || participates != p.participates) {
      p.body = body;
      p.participates = participates;
      if (p.in_world) {
        Extract(p);  // pairs are filtered when they form
        Insert(p);
      }
    }
    if (body != nullptr && !p.trigger && p.object != nullptr) wanted[body].push_back(c);
  }
  for (Rigidbody* r : bodies_) {
    BodyProxy& b = *r->proxy_;
    std::vector<Collider*>& want = wanted[r];
    bool same = want == b.children && b.child_shapes.size() == want.size();
    // The same colliders may have new shapes, so the shape pointers are compared as well.
    for (size_t i = 0; same && i < want.size(); ++i)
      same = want[i]->proxy_->built->shape == b.child_shapes[i];
    if (same) {
      UpdateChildPoses(b);
    } else {
      b.children = std::move(want);
      RebuildBody(b);
    }
  }
  structure_dirty_ = false;
}

// Builds a new compound from the children, each of which must have a shape. The body is out of the
// world during the swap, and adding it again has its pairs filtered anew.
void PhysicsWorld::RebuildBody(BodyProxy& b) {
  if (b.in_world) world_->removeRigidBody(b.body.get());
  b.in_world = false;
  auto compound = std::make_unique<btCompoundShape>(false);
  b.child_shapes.clear();
  for (Collider* c : b.children) {
    const ColliderProxy& p = *c->proxy_;
    compound->addChildShape(RelativePose(b, p), p.built->shape);
    b.child_shapes.push_back(p.built->shape);
  }
  // The body must point to the new compound before the next line frees the old one.
  b.body->setCollisionShape(compound.get());
  b.compound = std::move(compound);
  b.mass_dirty = true;
  b.aabb_dirty = false;
  // Mass and flags are settled before adding, because Bullet sorts bodies into static and moving
  // as they come in.
  UpdateMass(b);
  world_->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter,
                       btBroadphaseProxy::AllFilter);
  b.in_world = true;
}

// Expects child i of the compound to be children[i], which UpdateStructure and RebuildBody see to.
void PhysicsWorld::UpdateChildPoses(BodyProxy& b) {
  for (size_t i = 0; i < b.children.size(); ++i) {
    const btTransform pose = RelativePose(b, *b.children[i]->proxy_);
    // Relative poses are recomputed from rounded world poses; without the tolerance a body that
    // merely moves could have its inertia recomputed at every step.
    if (Near(pose, b.compound->getChildTransform(static_cast<int>(i)))) continue;
    // The false puts off the compound's box, which is then recomputed once after the loop.
    b.compound->updateChildTransform(static_cast<int>(i), pose, false);
    b.aabb_dirty = b.mass_dirty = true;
  }
  if (b.aabb_dirty) b.compound->recalculateLocalAabb();
  b.aabb_dirty = false;
  if (b.mass_dirty) UpdateMass(b);
}

void PhysicsWorld::UpdateMass(BodyProxy& b) {
  btRigidBody& body = *b.body;
  if (b.kinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
    // A mass of zero makes Bullet flag the body static, so that flag is cleared in favour of the
    // kinematic one.
    body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
    body.forceActivationState(DISABLE_DEACTIVATION);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setGravity(btVector3(0, 0, 0));
  } else {
    body.setMassProps(b.mass, MassProperties::Inertia(*b.compound, b.mass));
    body.setCollisionFlags(body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                                        btCollisionObject::CF_KINEMATIC_OBJECT));
    // A body that was kinematic until now is still barred from sleeping; this lets it come to rest
    // again.
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    // Follows setMassProps because Bullet turns the acceleration into a force with the current
    // mass: 2 at 9.81 gives 19.62.
    body.setGravity(b.gravity ? ToBt(gravity_) : btVector3(0, 0, 0));
  }
  body.updateInertiaTensor();
  b.mass_dirty = false;
}

// Compares the component's settings with those last applied and passes on the differences. A
// switch between kinematic and dynamic also drops the velocities and rebuilds the body.
void PhysicsWorld::ApplySettings(BodyProxy& b, float dt) {
  const Rigidbody& r = *b.owner;
  const bool first = !b.applied;
  b.applied = true;
  const float mass = std::clamp(r.mass, kMinMass, kMaxMass);
  const bool kinematic_changed = first || r.isKinematic != b.kinematic;
  if (kinematic_changed || mass != b.mass || r.useGravity != b.gravity) b.mass_dirty = true;
  if (kinematic_changed && !first) {
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
  }
  b.kinematic = r.isKinematic;
  b.mass = mass;
  b.gravity = r.useGravity;
  if (first || r.freezeRotation != b.frozen) {
    b.frozen = r.freezeRotation;
    b.body->setAngularFactor(b.frozen ? 0.0f : 1.0f);
    if (b.frozen) b.body->setAngularVelocity(btVector3(0, 0, 0));
  }
  // The step length takes part because the damping values are derived from it as well as from the
  // drag.
  if (r.drag != b.drag || r.angularDrag != b.angular_drag || dt != b.damping_dt) {
    b.drag = r.drag;
    b.angular_drag = r.angularDrag;
    b.damping_dt = dt;
    b.body->setDamping(MassProperties::Damping(r.drag, dt),
                       MassProperties::Damping(r.angularDrag, dt));
  }
  if (kinematic_changed && !first) {
    RebuildBody(b);  // its pairs are filtered again
  } else if (b.mass_dirty && !first) {
    UpdateMass(b);
  }
}

void PhysicsWorld::SyncBodyPose(BodyProxy& b) {
  const Transform& t = b.owner->transform();
  const Vector3 position = t.position();
  const Quaternion rotation = t.rotation();
  // A dynamic body whose transform still holds the stored pose was not moved from outside, so
  // Bullet's own state is left alone. The comparison is exact, which WriteBack allows for.
  if (!b.kinematic && position == b.position && rotation == b.rotation) return;
  const btTransform pose = Pose(position, rotation);
  b.body->setWorldTransform(pose);
  // A kinematic body keeps its old interpolation pose, from which Bullet derives its velocity: 0.1
  // units in a step of 0.02 seconds makes 5 units per second.
  if (!b.kinematic) {
    // Moved by game code: the body jumps there.
    b.body->setInterpolationWorldTransform(pose);
    b.body->activate(true);
  }
  b.body->updateInertiaTensor();
  b.position = position;
  b.rotation = rotation;
}

void PhysicsWorld::WriteBack(BodyProxy& b) {
  if (b.kinematic || !b.body->isActive()) return;
  Transform& t = b.owner->transform();
  const btTransform& pose = b.body->getWorldTransform();
  t.set_position(ToGlm(pose.getOrigin()));
  t.set_rotation(ToGlm(pose.getRotation()));
  // Read back from the transform, not from Bullet: any rounding on the way would otherwise look
  // like a move by game code in SyncBodyPose and wake the body.
  b.position = t.position();
  b.rotation = t.rotation();
}

void PhysicsWorld::PrepareBody(Rigidbody& r) {
  if (r.world_ != this) return;
  BodyProxy& b = *r.proxy_;
  // The body's pose comes first, as the child poses below are measured from it.
  SyncBodyPose(b);
  if (structure_dirty_) {
    SyncTransforms();
    UpdateStructure();
  } else {
    // SyncCollider can erase from b.children, so the loop walks a copy.
    const std::vector<Collider*> children = b.children;
    for (Collider* c : children) SyncCollider(*c);
    UpdateChildPoses(b);
  }
  ApplySettings(b, last_dt_);
  if (b.mass_dirty) UpdateMass(b);
}

// --- Frame -----------------------------------------------------------------------------------

void PhysicsWorld::Simulate(float dt) {
  // Written this way round to turn away NaN too. A frame with no time leaves last_dt_ at the last
  // real step, which PrepareBody uses for damping.
  if (!(dt > 0)) return;
  last_dt_ = dt;
  SyncTransforms();
  for (Rigidbody* r : bodies_) SyncBodyPose(*r->proxy_);
  for (size_t i = 0; i < bodies_.size(); ++i) ApplySettings(*bodies_[i]->proxy_, dt);
  UpdateStructure();
  // Zero substeps asks Bullet for a single step of length dt, with no time carried over.
  world_->stepSimulation(dt, 0, dt);
  for (Rigidbody* r : bodies_) WriteBack(*r->proxy_);
  // Poses are written back before this, so code run by Dispatch finds the transforms of this step.
  contacts_->Collect(*dispatcher_);
  contacts_->Dispatch();
}

// --- Queries ---------------------------------------------------------------------------------

template <class Fn>
void PhysicsWorld::CastRay(const Ray& ray, float max_distance, int layer_mask,
                           QueryTriggerInteraction query, Fn&& on_hit) {
  // Refuses a zero, negative or NaN length and a ray without direction; infinity passes.
  if (!(max_distance > 0) || glm::length(ray.direction) == 0) return;
  SyncTransforms();
  const bool triggers = query == QueryTriggerInteraction::Collide ||
                        (query == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
  // An endless ray only needs to cross the world's box; a shorter segment keeps Bullet's
  // box tests precise.
  btVector3 lo, hi;
  broadphase_->getBroadphaseAabb(lo, hi);
  float far = 0;
  // The bits of i choose the low or high side on each axis, so 5 is (hi.x, lo.y, hi.z).
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(),
                         (i & 4) ? hi.z() : lo.z());
    far = std::max(far, math::Distance(corner, ray.origin));
  }
  // With the farthest corner 40 away, an endless ray is cut to 41, while one of length 10 stays at
  // 10.
  float reach = std::min(max_distance, far + 1.0f);
  if (!std::isfinite(reach)) reach = 1e7f;
  const btVector3 from = ToBt(ray.origin), to = ToBt(ray.GetPoint(reach));
  RayCandidates candidates(from, to);
  broadphase_->rayTest(from, to, candidates);
  const uint32_t mask = static_cast<uint32_t>(layer_mask);
  for (Collider* c : candidates.found()) {
    const int layer = c->gameObject().layer();
    // The range test comes first because a shift outside 0 to 31 is undefined. A mask of 8 lets
    // layer 3 through, and -1 has every bit set.
    if (layer < 0 || layer > 31 || ((mask >> layer) & 1u) == 0) continue;
    if (c->isTrigger && !triggers) continue;
    RaycastHit hit;
    // The broadphase compares boxes, so the collider itself decides, using the caller's distance
    // and not the shortened reach.
    if (c->Raycast(ray, max_distance, hit)) on_hit(hit);
  }
}

// Run after the search, so hits that lose to a nearer one cost no body lookup.
void PhysicsWorld::Complete(RaycastHit& hit) const {
  hit.rigidbody = hit.collider->attachedRigidbody();
  hit.transform =
      hit.rigidbody != nullptr ? &hit.rigidbody->transform() : &hit.collider->transform();
}

// Leaves out untouched when nothing is hit. Equal distances go to the lower instance id, so the
// result does not hang on the order of the candidates.
bool PhysicsWorld::Raycast(const Ray& ray, float max_distance, int layer_mask,
                           QueryTriggerInteraction query, RaycastHit& out) {
  bool found = false;
  CastRay(ray, max_distance, layer_mask, query, [&](const RaycastHit& hit) {
    const bool nearer =
        !found || hit.distance < out.distance ||
        (hit.distance == out.distance && hit.collider->instance_id() < out.collider->instance_id());
    if (!nearer) return;
    out = hit;
    found = true;
  });
  if (found) Complete(out);
  return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float max_distance, int layer_mask,
                                                 QueryTriggerInteraction query) {
  std::vector<RaycastHit> hits;
  CastRay(ray, max_distance, layer_mask, query,
          [&](const RaycastHit& hit) { hits.push_back(hit); });
  // The same tie rule as in Raycast, so the first entry is the collider that Raycast would report.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->instance_id() < b.collider->instance_id();
  });
  for (RaycastHit& h : hits) Complete(h);
  return hits;
}

}  // namespace valdrek
