/*
 * Forwards static calls to the PhysicsWorld of the engine that is current at the moment of the
 * call; no state is kept here. The Raycast and Linecast overloads end in the world's nearest-hit
 * search and the RaycastAll pair in its sorted search, so they differ in argument order and
 * convenience alone.
 */
#include "engine/physics/physics.h"

namespace valdrek {

namespace {
// Looked up anew for each call, so a change of the current engine takes effect at once.
PhysicsWorld& World() {
  return Engine::Current().Get<PhysicsWorld>();
}
}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float max_distance, int layer_mask,
                      RaycastHit& hit, QueryTriggerInteraction query) {
  return World().Raycast(Ray(origin, direction), max_distance, layer_mask, query, hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float max_distance,
                      int layer_mask, QueryTriggerInteraction query) {
  return World().Raycast(Ray(origin, direction), max_distance, layer_mask, query, hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float max_distance, int layer_mask,
                      QueryTriggerInteraction query) {
  return World().Raycast(ray, max_distance, layer_mask, query, hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float max_distance, int layer_mask,
                      QueryTriggerInteraction query) {
  // The world's search needs a place for the hit; here it is dropped and the yes or no kept.
  RaycastHit hit;
  return World().Raycast(Ray(origin, direction), max_distance, layer_mask, query, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float max_distance,
                                            int layer_mask, QueryTriggerInteraction query) {
  return World().RaycastAll(Ray(origin, direction), max_distance, layer_mask, query);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float max_distance, int layer_mask,
                                            QueryTriggerInteraction query) {
  return World().RaycastAll(ray, max_distance, layer_mask, query);
}

bool Physics::Linecast(Vector3 from, Vector3 to, int layer_mask, RaycastHit& hit,
                       QueryTriggerInteraction query) {
  const float length = math::Distance(from, to);
  // Coinciding points give no direction to cast along; hit stays as the caller passed it.
  if (length <= 0) return false;
  // The length stops the ray at `to`: from (0, 0, 0) to (0, 3, 4) it is 5.
  return World().Raycast(Ray(from, to - from), length, layer_mask, query, hit);
}

bool Physics::Linecast(Vector3 from, Vector3 to, RaycastHit& hit, int layer_mask,
                       QueryTriggerInteraction query) {
  return Linecast(from, to, layer_mask, hit, query);
}

Vector3 Physics::gravity() {
  return World().gravity();
}
void Physics::set_gravity(Vector3 gravity) {
  World().set_gravity(gravity);
}
bool Physics::queriesHitTriggers() {
  return World().queriesHitTriggers;
}
void Physics::set_queriesHitTriggers(bool hit) {
  World().queriesHitTriggers = hit;
}
void Physics::SyncTransforms() {
  World().SyncTransforms();
}

}  // namespace valdrek
