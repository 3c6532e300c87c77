/*
 * Gives a box two separate forms: Raycast tests it analytically in the object's space, without
 * Bullet, while BuildShape makes a Bullet box. That shape is a unit cube which FitShape stretches
 * to the world size, both on building and on later calls, so a resize needs no new shape.
 */
#include "engine/physics/box_collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/content/registration.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider_shape.h"

namespace valdrek {

namespace {

constexpr float kMinHalfExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;

// A unit box scaled to the world size: Bullet keeps the margin inside the scaled box.
struct BoxShape : ColliderShape {
  std::unique_ptr<btBoxShape> box;
  // Zero is below the minimum FitShape allows, so its first call always applies the scaling and
  // margin.
  Vector3 scaling{0, 0, 0};
};

}  // namespace

Bounds BoxCollider::bounds() const {
  return Bounds(center, size).Transformed(transform().localToWorldMatrix());
}

bool BoxCollider::Raycast(const Ray& ray, float max_distance, RaycastHit& hit) const {
  if (glm::length(ray.direction) == 0) return false;
  const Matrix4 m = transform().localToWorldMatrix();
  // A zero scale on any axis leaves no inverse, so a flattened box is never hit.
  if (std::abs(glm::determinant(glm::mat3(m))) < 1e-12f) return false;
  const Matrix4 inv = glm::inverse(m);
  // The ray in the object's space keeps its parameter: t there is t in the world.
  const Vector3 o = Vector3(inv * Vector4(ray.origin, 1.0f));
  const Vector3 d = Vector3(inv * Vector4(ray.direction, 0.0f));
  const Vector3 lo = center - glm::abs(size) * 0.5f, hi = center + glm::abs(size) * 0.5f;
  float t_enter = -std::numeric_limits<float>::infinity();
  float t_exit = std::numeric_limits<float>::infinity();
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float t0 = (lo[i] - o[i]) / d[i], t1 = (hi[i] - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    // The latest entry over the three axes is the hit, and its axis names the face. From z = -3
    // along +z, a unit box at the origin is entered at 2.5 and left at 3.5, with normal -z.
    if (t0 > t_enter) {
      t_enter = t0;
      axis = i;
    }
    t_exit = std::min(t_exit, t1);
    if (t_enter > t_exit) return false;
  }
  if (axis < 0 || t_enter < 0 || t_enter > max_distance) return false;  // inside, or too far
  Vector3 n_local(0);
  n_local[axis] = d[axis] > 0 ? -1.0f : 1.0f;
  hit.point = ray.GetPoint(t_enter);
  // The inverse transpose keeps the normal perpendicular to the face under non-uniform scale.
  hit.normal = math::Normalized(glm::transpose(glm::mat3(inv)) * n_local);
  hit.distance = t_enter;
  hit.collider = const_cast<BoxCollider*>(this);
  hit.triangleIndex = -1;
  return true;
}

bool BoxCollider::ShapeOutdated(const ColliderShape&) const {
  return false;
}

std::unique_ptr<ColliderShape> BoxCollider::BuildShape(Vector3 world_scale) const {
  auto s = std::make_unique<BoxShape>();
  s->box = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
  s->shape = s->box.get();
  FitShape(*s, world_scale);
  return s;
}

bool BoxCollider::FitShape(ColliderShape& built, Vector3 world_scale) const {
  auto& s = static_cast<BoxShape&>(built);
  // The absolute value accepts mirrored scales, and the floor keeps a flat box from collapsing to
  // zero thickness.
  const Vector3 scaling = glm::max(glm::abs(size * world_scale), Vector3(2 * kMinHalfExtent));
  if (scaling == s.scaling) return false;
  s.scaling = scaling;
  s.box->setLocalScaling(bullet::ToBt(scaling));
  // A margin larger than half the box would turn it inside out.
  const float smallest_half = 0.5f * std::min({scaling.x, scaling.y, scaling.z});
  // A thinnest side of 0.1 gives a half of 0.05 and a margin of 0.025; from 0.16 up the default
  // applies.
  s.box->setMargin(std::min(kDefaultMargin, 0.5f * smallest_half));
  return true;
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
  t.Field("isTrigger", &BoxCollider::isTrigger)
      .Field("center", &BoxCollider::center)
      .Field("size", &BoxCollider::size);
}

}  // namespace valdrek
