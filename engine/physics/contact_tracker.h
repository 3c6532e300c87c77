#pragma once
// ContactTracker: finds, after each step, the collider pairs whose contact began in that
// step and then sends their enter events (physics internals only). Events are gathered
// first and sent after the step, never from inside Bullet.
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/collision.h"

class btCollisionDispatcher;

namespace valdrek {

class Collider;

class ContactTracker {
 public:
  // Reads Bullet's contact manifolds. A pair that was not touching needs a point of
  // real contact (no gap) to start; a touching pair stays so while Bullet keeps points.
  void Collect(btCollisionDispatcher& dispatcher);
  // Sends the events found by the last Collect, in the order Bullet listed the pairs.
  void Dispatch();
  // Pairs touching after the last step.
  size_t touchingCount() const { return touching_.size(); }

 private:
  struct Key {
    uint64_t a, b;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return std::hash<uint64_t>()(k.a * 1000003u ^ k.b); }
  };
  struct Start {
    Key key;
    Ref<Collider> first, second;  // first has the lower instance id
    bool trigger = false;
    bool touching = false;
    std::vector<ContactPoint> contacts;  // as seen from `first`
  };

  std::unordered_set<Key, KeyHash> touching_;
  std::vector<Start> starts_;
};

}  // namespace valdrek
