#pragma once
// Physics: class-wide queries and settings of the current engine's physics world.
// Layer masks are bit masks, bit n = layer n; every call defaults to all layers.
// Triggers are reported only when the query (or the world's queriesHitTriggers) asks.
#include <vector>

#include "engine/physics/physics_world.h"

namespace valdrek {

struct Physics {
  static constexpr float kInfinity = PhysicsWorld::kInfinity;
  static constexpr int kAllLayers = PhysicsWorld::kAllLayers;
  static constexpr int kDefaultRaycastLayers = kAllLayers;

  // The nearest hit along `direction` from `origin` within `max_distance`.
  static bool Raycast(Vector3 origin, Vector3 direction, float max_distance, int layer_mask,
                      RaycastHit& hit,
                      QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                      float max_distance = kInfinity, int layer_mask = kAllLayers,
                      QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float max_distance = kInfinity,
                      int layer_mask = kAllLayers,
                      QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  // Whether anything is hit.
  static bool Raycast(Vector3 origin, Vector3 direction, float max_distance = kInfinity,
                      int layer_mask = kAllLayers,
                      QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  // Every collider met, nearest first.
  static std::vector<RaycastHit> RaycastAll(
      Vector3 origin, Vector3 direction, float max_distance = kInfinity,
      int layer_mask = kAllLayers,
      QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(
      const Ray& ray, float max_distance = kInfinity, int layer_mask = kAllLayers,
      QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  // The nearest hit on the segment from `from` to `to`.
  static bool Linecast(Vector3 from, Vector3 to, int layer_mask, RaycastHit& hit,
                       QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(Vector3 from, Vector3 to, RaycastHit& hit, int layer_mask = kAllLayers,
                       QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);

  static Vector3 gravity();
  static void set_gravity(Vector3 gravity);
  static bool queriesHitTriggers();
  static void set_queriesHitTriggers(bool hit);
  // Brings every collider up to date with its transform (queries do this themselves).
  static void SyncTransforms();
};

}  // namespace valdrek
