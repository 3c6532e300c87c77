/*
 * Turns a segment into the precomputed values Bullet's broadphase ray test reads, then gathers the
 * owner of each collider proxy the broadphase hands to process.
 */
#include "engine/physics/ray_candidates.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/physics_proxy.h"

namespace valdrek {

RayCandidates::RayCandidates(const btVector3& from, const btVector3& to) {
  btVector3 dir = to - from;
  const float length = dir.length();
  dir /= length;
  // A zero component gets a huge inverse instead of a division by zero; a component of -0.5 gives
  // -2 and sign 1.
  for (int i = 0; i < 3; ++i) {
    m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1.0f / dir[i];
    m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
  }
  m_lambda_max = length;
}

bool RayCandidates::process(const btBroadphaseProxy* proxy) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const auto* tag = static_cast<const PhysicsTag*>(object->getUserPointer());
  if (tag != nullptr && tag->kind == ProxyKind::Collider)
    found_.push_back(static_cast<const ColliderProxy*>(tag)->owner);
  return true;
}

}  // namespace valdrek
