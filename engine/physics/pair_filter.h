#pragma once
// PairFilter: decides which Bullet objects are tested against each other (physics
// internals only). Pairs that can never give a contact or an event are skipped: two
// plain colliders without a trigger, a body and its own colliders, kinematic bodies
// against anything but non-kinematic bodies and triggers, bodies without solid colliders.
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace valdrek {

class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

}  // namespace valdrek
