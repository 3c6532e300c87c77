/*
 * Works out a ball's world centre, radius, bounds and ray hits from its fields and transform, and
 * builds the Bullet ball to match. Raycast solves the sphere equation itself and does not touch
 * the Bullet shape. BuildShape starts with a minimal ball and leaves the real size to FitShape,
 * which can also resize it later; ShapeOutdated therefore never asks for a rebuild.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/content/registration.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_shape.h"

namespace valdrek {

namespace {

// Bullet wants a ball with some size.
constexpr float kMinRadius = 1e-4f;

// Mirrored objects have negative scale components, so sizes are compared without sign: (-3, 1, 2)
// gives 3.
float LargestScale(Vector3 s) {
  return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

struct SphereShape : ColliderShape {
  std::unique_ptr<btSphereShape> ball;
  float radius = 0;
};

}  // namespace

Vector3 SphereCollider::worldCenter() const {
  return transform().TransformPoint(center);
}

float SphereCollider::worldRadius() const {
  return std::abs(radius) * LargestScale(transform().lossyScale());
}

Bounds SphereCollider::bounds() const {
  return Bounds(worldCenter(), Vector3(2 * worldRadius()));
}

bool SphereCollider::Raycast(const Ray& ray, float max_distance, RaycastHit& hit) const {
  // Normalising a zero direction would spread NaN through the tests below.
  if (glm::length(ray.direction) == 0) return false;
  // Double precision: far spheres would lose the small root to cancellation.
  const glm::dvec3 c(worldCenter());
  const double r = worldRadius();
  const glm::dvec3 d = glm::normalize(glm::dvec3(ray.direction)), oc = glm::dvec3(ray.origin) - c;
  const double b = glm::dot(oc, d);
  const double outside = glm::dot(oc, oc) - r * r;
  // An origin exactly on the surface counts as inside as well, and gives no hit.
  if (outside <= 0) return false;  // starts inside
  if (b > 0) return false;         // points away
  // With a unit direction the hit solves t * t + 2 * b * t + outside = 0, and the smaller root is
  // the entry point. From (0, 0, -5) along +z at a unit ball in the origin, b is -5, outside 24
  // and disc 1, so t is 4. A negative disc means the line misses.
  const double disc = b * b - outside;
  if (disc < 0) return false;
  const double t = -b - std::sqrt(disc);
  if (t < 0 || t > max_distance) return false;
  hit.point = ray.GetPoint(static_cast<float>(t));
  hit.normal = Vector3(glm::normalize(glm::dvec3(ray.origin) + d * t - c));
  hit.distance = static_cast<float>(t);
  hit.collider = const_cast<SphereCollider*>(this);
  hit.triangleIndex = -1;
  return true;
}

bool SphereCollider::ShapeOutdated(const ColliderShape&) const {
  return false;
}

std::unique_ptr<ColliderShape> SphereCollider::BuildShape(Vector3 world_scale) const {
  auto s = std::make_unique<SphereShape>();
  s->ball = std::make_unique<btSphereShape>(kMinRadius);
  // shape only borrows the ball, which the SphereShape owns, so both live and die together.
  s->shape = s->ball.get();
  FitShape(*s, world_scale);
  return s;
}

bool SphereCollider::FitShape(ColliderShape& built, Vector3 world_scale) const {
  // The cast holds only for shapes made by this class's BuildShape.
  auto& s = static_cast<SphereShape&>(built);
  const float r = std::max(kMinRadius, std::abs(radius) * LargestScale(world_scale));
  // The stored radius starts at 0, below kMinRadius, so the first fit always sets the ball. Later
  // calls report true only when the size really changed.
  if (r == s.radius) return false;
  s.radius = r;
  s.ball->setUnscaledRadius(r);
  return true;
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
  t.Field("isTrigger", &SphereCollider::isTrigger)
      .Field("center", &SphereCollider::center)
      .Field("radius", &SphereCollider::radius);
}

}  // namespace valdrek
