#pragma once
// RayCandidates: collects the colliders whose broadphase boxes a ray segment crosses
// (physics internals only); the exact test is each collider's own.
#include <vector>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>

namespace valdrek {

class Collider;

class RayCandidates : public btBroadphaseRayCallback {
 public:
  RayCandidates(const btVector3& from, const btVector3& to);
  bool process(const btBroadphaseProxy* proxy) override;
  // In the broadphase's order; rigid bodies' own objects are left out.
  const std::vector<Collider*>& found() const { return found_; }

 private:
  std::vector<Collider*> found_;
};

}  // namespace valdrek
