#pragma once
// Registers the colliders and the rigidbody with the TypeRegistry so scene content can name them.
// Safe to call more than once.
namespace valdrek {
void RegisterPhysicsTypes();
}
