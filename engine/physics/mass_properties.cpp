/*
 * Estimates a body's inertia from its compound's children and turns drag into Bullet's damping.
 * Inertia measures all pieces first, because each one's share of the mass depends on the total
 * volume, and then sums their own inertia and their offset from the origin.
 */
#include "engine/physics/mass_properties.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace valdrek {

namespace {

constexpr float kFourThirdsPi = 4.18879f;

struct Piece {
  btVector3 lo, hi;
  float radius = -1;  // balls only
  float volume = 0;
};

Piece Measure(const btCompoundShape& compound, int i) {
  Piece p;
  const btCollisionShape* s = compound.getChildShape(i);
  // Balls need the box too: its middle gives the piece's centre.
  s->getAabb(compound.getChildTransform(i), p.lo, p.hi);
  if (s->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    p.radius = static_cast<const btSphereShape*>(s)->getRadius();
    p.volume = kFourThirdsPi * p.radius * p.radius * p.radius;
  } else {
    const btVector3 size = p.hi - p.lo;
    p.volume = size.x() * size.y() * size.z();
  }
  return p;
}

}  // namespace

btVector3 MassProperties::Inertia(const btCompoundShape& compound, float mass) {
  const int n = compound.getNumChildShapes();
  // This is 2/5 m r² with r = 1, so mass 10 gives 4 on each axis.
  if (n == 0) return btVector3(0.4f, 0.4f, 0.4f) * mass;
  std::vector<Piece> pieces;
  float total = 0;
  for (int i = 0; i < n; ++i) {
    pieces.push_back(Measure(compound, i));
    total += pieces.back().volume;
  }
  btVector3 inertia(0, 0, 0);
  for (const Piece& p : pieces) {
    // Volumes 1 and 3 split mass 8 into 2 and 6. With no volume at all the pieces share equally,
    // which avoids dividing by zero.
    const float m = total > 0 ? mass * p.volume / total : mass / static_cast<float>(n);
    const btVector3 c = (p.lo + p.hi) * 0.5f, d = p.hi - p.lo;
    // A 2 x 4 x 6 box of mass 12 gives (52, 40, 20).
    const btVector3 own =
        p.radius >= 0 ? btVector3(1, 1, 1) * (0.4f * m * p.radius * p.radius)
                      : btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                  d.x() * d.x() + d.y() * d.y()) *
                            (m / 12.0f);
    // Parallel axes: pieces away from the origin turn harder.
    const btVector3 shift(c.y() * c.y() + c.z() * c.z(), c.x() * c.x() + c.z() * c.z(),
                          c.x() * c.x() + c.y() * c.y());
    inertia += own + shift * m;
  }
  return inertia;
}

float MassProperties::Damping(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  // Solves (1 - d)^dt = 1 / (1 + drag x dt) for d. With drag 1 and dt 0.5, d = 1 - 1.5^-2 = 0.556,
  // and 0.444^0.5 is 1 / 1.5 again.
  return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

}  // namespace valdrek
