#pragma once
// PhysicsWorld: the engine module that owns the Bullet world. Colliders and rigid bodies
// join it while they are enabled on active objects. Each frame (phase Physics) it
// steps once by the frame's scaled time:
//   1. every collider and body takes its object's current world pose and settings;
//   2. the simulation advances; non-kinematic bodies write their pose to their
//      transforms;
//   3. contacts that began in this step are sent: OnTriggerEnter(other) for pairs where
//      one collider is a trigger, OnCollisionEnter(collision) for pairs of solid
//      colliders of which at least one belongs to a rigid body. Each goes to the
//      components of both colliders' objects (and of their rigid bodies' objects when
//      those differ), also to disabled components, once per contact start.
// Queries bring the colliders up to date with their transforms first, so they see
// objects where game code has just put them.
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/query_trigger_interaction.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/ray.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace valdrek {

class Collider;
class ContactTracker;
class PairFilter;
class Rigidbody;
struct BodyProxy;
struct ColliderProxy;

class PhysicsWorld : public EngineModule {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr int kAllLayers = -1;

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  bool TicksIn(FramePhase phase) const override { return phase == FramePhase::Physics; }
  void Tick(FramePhase phase) override;
  FrameSlot slot() const override { return FrameSlot::Physics; }
  // One step of `dt` seconds (steps 1 to 3 above); nothing happens for dt <= 0.
  void Simulate(float dt);

  Vector3 gravity() const { return gravity_; }
  void set_gravity(Vector3 gravity);
  // Whether queries asking UseGlobal report triggers.
  bool queriesHitTriggers = false;

  // The nearest hit within `max_distance` along the ray on a layer in `layer_mask`
  // (bit n = layer n); false when there is none.
  bool Raycast(const Ray& ray, float max_distance, int layer_mask, QueryTriggerInteraction query,
               RaycastHit& hit);
  // Every collider the ray meets (its nearest point each), nearest first.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float max_distance, int layer_mask,
                                     QueryTriggerInteraction query);
  // Brings every collider up to date with its transform.
  void SyncTransforms();

  int colliderCount() const { return static_cast<int>(colliders_.size()); }
  int bodyCount() const { return static_cast<int>(bodies_.size()); }

  // Used by colliders and bodies as they join and leave.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  // Brings one body (its colliders, settings and pose) up to date before a call on it.
  void PrepareBody(Rigidbody& body);

 private:
  void SyncCollider(Collider& collider);
  void ReplaceProxyObject(ColliderProxy& proxy);
  void Insert(ColliderProxy& proxy);
  void Extract(ColliderProxy& proxy);
  void UpdateStructure();
  void RebuildBody(BodyProxy& body);
  void UpdateChildPoses(BodyProxy& body);
  void ApplySettings(BodyProxy& body, float dt);
  void UpdateMass(BodyProxy& body);
  void SyncBodyPose(BodyProxy& body);
  void WriteBack(BodyProxy& body);
  template <class Fn>
  void CastRay(const Ray& ray, float max_distance, int layer_mask, QueryTriggerInteraction query,
               Fn&& on_hit);
  void Complete(RaycastHit& hit) const;

  Vector3 gravity_{0, -9.81f, 0};
  float last_dt_;
  bool structure_dirty_ = true;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<PairFilter> filter_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<ContactTracker> contacts_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
};

}  // namespace valdrek
