/*
 * Checks that a mesh collider's shape follows its mesh when the mesh is set, replaced, cleared,
 * edited in place or left without triangles. The fixture puts one collider at z = 6, and the tests
 * give it meshes that lie flat in the object's z = 0 plane, then cast rays along +z to find where
 * the surface is. No step runs between a change and the next ray, so the query itself has to see
 * the new shape.
 */
#include "engine/physics/mesh_collider.h"

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_scene.h"

namespace valdrek {
namespace {

using physics_test::Quad;

// A hit at any distance other than 6 also gives false. The rays start at z = 0 and the fixture
// puts the surface at z = 6.
bool HitsAt(float x) {
  RaycastHit hit;
  return Physics::Raycast({x, 0, 0}, {0, 0, 1}, hit) && std::abs(hit.distance - 6) < 1e-4f;
}

class MeshColliderTest : public ::testing::Test {
 protected:
  MeshColliderTest() {
    GameObject& go = engine_.CreateGameObject("Marching Cubes Mesh");
    go.transform().set_position({0, 0, 6});
    collider_ = &go.AddComponent<MeshCollider>();
  }
  Engine engine_;
  MeshCollider* collider_;
};

TEST_F(MeshColliderTest, TakesUpANewMeshWhenSetAgain) {
  struct Case {
    const char* label;
    bool clear_first;
  };
  // The second round starts with the first round's last quad still set, so its first call is a
  // replacement too.
  for (const Case& c : {Case{"directly", false}, Case{"none first, then the new mesh", true}}) {
    SCOPED_TRACE(c.label);
    collider_->set_sharedMesh(Quad(-1, -1, 1, 1));
    EXPECT_TRUE(HitsAt(0));
    EXPECT_FALSE(HitsAt(3));
    if (c.clear_first) {
      collider_->set_sharedMesh(nullptr);
      EXPECT_FALSE(HitsAt(0));
    }
    collider_->set_sharedMesh(Quad(2, -1, 4, 1));
    EXPECT_FALSE(HitsAt(0));  // the old shape is gone
    EXPECT_TRUE(HitsAt(3));
  }
}

TEST_F(MeshColliderTest, TheSameMeshSetAgainAfterAnEditIsRebuilt) {
  auto mesh = Quad(-1, -1, 1, 1);
  collider_->set_sharedMesh(mesh);
  EXPECT_TRUE(HitsAt(0));
  // Only the vertices change. The triangle list still indexes four corners, so the new ones keep
  // the same count and order.
  ASSERT_TRUE(mesh->SetVertices({{5, -1, 0}, {7, -1, 0}, {7, 1, 0}, {5, 1, 0}}));
  collider_->set_sharedMesh(mesh);
  EXPECT_FALSE(HitsAt(0));
  EXPECT_TRUE(HitsAt(6));
  // An edit alone is noticed too.
  ASSERT_TRUE(mesh->SetVertices({{-9, -1, 0}, {-7, -1, 0}, {-7, 1, 0}, {-9, 1, 0}}));
  EXPECT_FALSE(HitsAt(6));
  EXPECT_TRUE(HitsAt(-8));
}

TEST_F(MeshColliderTest, AMeshWithoutTrianglesGivesNoShape) {
  auto empty = std::make_shared<Mesh>("empty");
  empty->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}});
  collider_->set_sharedMesh(empty);
  EXPECT_FALSE(HitsAt(0));
  engine_.Step();  // stepping with a shapeless collider is fine
  collider_->set_sharedMesh(Quad(-1, -1, 1, 1));
  EXPECT_TRUE(HitsAt(0));
  EXPECT_EQ(collider_->bounds().size(), Vector3(2, 2, 0));
}

TEST_F(MeshColliderTest, ReportsTheTriangleAndWorksOutsideTheWorldToo) {
  // The two triangles share the diagonal from (-1, -1) to (1, 1), so the rays below pass to either
  // side of it.
  collider_->set_sharedMesh(Quad(-1, -1, 1, 1));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.5f, -0.5f, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.triangleIndex, 1);  // below the diagonal: the second triangle
  ASSERT_TRUE(Physics::Raycast({-0.5f, 0.5f, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.triangleIndex, 0);
  // The collider's own test gives the same answer without the world.
  collider_->gameObject().SetActive(false);
  RaycastHit own;
  ASSERT_TRUE(collider_->Raycast(Ray({0.5f, -0.5f, 0}, {0, 0, 1}), 100, own));
  EXPECT_EQ(own.triangleIndex, 1);
  EXPECT_NEAR(own.distance, 6, 1e-5f);
}

}  // namespace
}  // namespace valdrek
