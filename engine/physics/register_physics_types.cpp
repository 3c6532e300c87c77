/*
 * Registers the four component types inside the initialiser of a function-local static, so the
 * first call does the work and later calls, even concurrent ones, find it done.
 */
#include "engine/physics/register_physics_types.h"

#include "engine/content/registration.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace valdrek {

void RegisterPhysicsTypes() {
  static const bool done = [] {
    RegisterComponent<SphereCollider>("SphereCollider");
    RegisterComponent<BoxCollider>("BoxCollider");
    RegisterComponent<MeshCollider>("MeshCollider");
    RegisterComponent<Rigidbody>("Rigidbody");
    return true;
  }();
  (void)done;
}

}  // namespace valdrek
