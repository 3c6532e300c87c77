/*
 * Binds string names to the sphere, box and mesh colliders and the rigid body, and to their public
 * settings, through one chain of calls per type. The strings are what content refers to, so they
 * must stay stable even if a C++ member is renamed.
 */
#include "engine/physics/register_physics_types.h"

#include "engine/content/registration.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace valdrek {

void RegisterPhysicsTypes() {
  // The initializer of a local static runs once, even with concurrent callers, so later calls
  // register nothing again.
  static const bool done = [] {
    RegisterComponent<SphereCollider>("SphereCollider")
        .Field("isTrigger", &SphereCollider::isTrigger)
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius);
    RegisterComponent<BoxCollider>("BoxCollider")
        .Field("isTrigger", &BoxCollider::isTrigger)
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
    RegisterComponent<MeshCollider>("MeshCollider")
        .Field("isTrigger", &MeshCollider::isTrigger)
        .Field("convex", &MeshCollider::convex);
    RegisterComponent<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("freezeRotation", &Rigidbody::freezeRotation);
    return true;
  }();
  (void)done;
}

}  // namespace valdrek
