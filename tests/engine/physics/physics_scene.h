#pragma once
// Helpers for physics tests: objects with colliders, a quad mesh and a component that
// notes the contact events it hears.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace valdrek::physics_test {

inline GameObject& Ball(Engine& engine, const std::string& name, Vector3 position, float radius,
                        int layer = 0, Transform* parent = nullptr) {
  GameObject& go = engine.CreateGameObject(name, parent);
  go.set_layer(layer);
  go.transform().set_position(position);
  go.AddComponent<SphereCollider>().radius = radius;
  return go;
}

inline GameObject& Block(Engine& engine, const std::string& name, Vector3 position, Vector3 size,
                         int layer = 0) {
  GameObject& go = engine.CreateGameObject(name);
  go.set_layer(layer);
  go.transform().set_position(position);
  go.AddComponent<BoxCollider>().size = size;
  return go;
}

// A square from (x0, y0) to (x1, y1) in the object's z = 0 plane, facing -z.
inline std::shared_ptr<Mesh> Quad(float x0, float y0, float x1, float y1) {
  auto mesh = std::make_shared<Mesh>("quad");
  mesh->SetVertices({{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
  mesh->SetTriangles({0, 3, 2, 0, 2, 1});
  return mesh;
}

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Notes every trigger and collision start its object hears.
class ContactLog : public Component {
 public:
  void OnTriggerEnter(Collider& other) override { triggers.push_back(other.gameObject().name()); }
  void OnCollisionEnter(const Collision& collision) override { collisions.push_back(collision); }
  std::vector<std::string> triggers;
  std::vector<Collision> collisions;
};

}  // namespace valdrek::physics_test
