#pragma once
// ColliderShape: the Bullet shape a collider built, with whatever it needs to keep alive
// (mesh data, the unscaled mesh tree) and the settings it was built from (physics
// internals only).
class btCollisionShape;

namespace valdrek {

struct ColliderShape {
  virtual ~ColliderShape() = default;
  // What Bullet collides with; null when the collider has nothing to collide with.
  btCollisionShape* shape = nullptr;
};

}  // namespace valdrek
