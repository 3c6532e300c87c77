#pragma once
// The Bullet side of colliders and rigid bodies, kept by PhysicsWorld (physics internals
// only). Every Bullet object's user pointer names its PhysicsTag, so pair filtering and
// contact reading know whose object they see.
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/math.h"
#include "engine/physics/collider_shape.h"

namespace valdrek {

class Collider;
class Rigidbody;
class Transform;

enum class ProxyKind { Collider, Body };

struct PhysicsTag {
  explicit PhysicsTag(ProxyKind k) : kind(k) {}
  ProxyKind kind;
};

// One per collider in the world: its shape and its own collision object. The object is
// what rays find. It also takes part in contacts when the collider is a trigger or has
// no rigid body; a solid collider of a rigid body collides through the body instead.
struct ColliderProxy : PhysicsTag {
  explicit ColliderProxy(Collider& c) : PhysicsTag(ProxyKind::Collider), owner(&c) {}
  Collider* owner;
  std::unique_ptr<ColliderShape> built;
  std::unique_ptr<btCollisionObject> object;  // null while there is no shape
  bool in_world = false;
  bool trigger = false;
  bool participates = false;
  Rigidbody* body = nullptr;  // the rigid body it collides through, if any
  // Pose as last synchronised.
  bool posed = false;
  Matrix4 matrix{1.0f};
  Vector3 scale{1, 1, 1};
  Vector3 frame_position{0, 0, 0};  // the shape's frame in the world
  Quaternion frame_rotation{1, 0, 0, 0};
  // The parent chain (the collider's transform first) and each link's version as last
  // synchronised: while it is unchanged the world matrix is too, and the sync that every
  // query starts with skips the matrix. Deeper chains are always recomputed.
  static constexpr int kChainLinks = 8;
  std::array<std::pair<const Transform*, uint64_t>, kChainLinks> chain{};
  int chain_length = -1;  // -1: not recorded
};

// One per rigid body in the world: the Bullet body and the compound of its solid
// colliders (child i is children[i]).
struct BodyProxy : PhysicsTag {
  explicit BodyProxy(Rigidbody& r) : PhysicsTag(ProxyKind::Body), owner(&r) {}
  Rigidbody* owner;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider*> children;
  std::vector<btCollisionShape*> child_shapes;
  bool in_world = false;
  bool mass_dirty = true;
  bool aabb_dirty = false;  // a child shape changed size
  // Settings as last applied to the Bullet body.
  bool applied = false;
  float mass = 0;
  bool kinematic = false;
  bool gravity = false;
  bool frozen = false;
  float drag = -1, angular_drag = -1, damping_dt = 0;
  // Pose as last synchronised with the transform.
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
};

}  // namespace valdrek
