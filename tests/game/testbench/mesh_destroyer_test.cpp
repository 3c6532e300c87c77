/*
 * Checks how MeshDestroyer dents a mesh around a contact point, passes the result to a collider,
 * spins its object and looks up the nearest vertex. The dent tests use meshes of loose points, so
 * each vertex can be followed by hand: with distance d from the contact, t = 1 - d / radius and w
 * = t to the power of falloffFactor, and position and normal are both scaled by 1 - w. The filter
 * receives a changed copy, so a test that wants to compare with the source keeps its own pointer
 * to it.
 */
#include "game/testbench/mesh_destroyer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "tests/game/testbench/bench_scene.h"

namespace valdrek {
namespace {

using testing::TestWorld;

// A mesh of loose points (no triangles) with a normal of (0, 0, 2) at each.
std::shared_ptr<Mesh> Points(std::vector<Vector3> points) {
  // The normal has length 2 rather than 1 so that a scaled normal is easy to tell from one that
  // was normalised again: at w = 0.5 its z must read 1.
  auto mesh = std::make_shared<Mesh>("points");
  // The count is taken before the points are moved from, since the vector's size can't be relied
  // on afterwards.
  const size_t n = points.size();
  mesh->SetVertices(std::move(points));
  mesh->SetNormals(std::vector<Vector3>(n, Vector3(0, 0, 2)));
  return mesh;
}

class MeshDestroyerTest : public ::testing::Test {
 protected:
  // Passing a null mesh gives a filter that has nothing assigned. The collider is added only on
  // request, so the dent is also exercised on objects that have none.
  MeshDestroyer& Make(std::shared_ptr<Mesh> mesh, bool with_collider = false) {
    GameObject& go = world_.engine().CreateGameObject("Rock");
    go.AddComponent<MeshFilter>().sharedMesh = std::move(mesh);
    if (with_collider) go.AddComponent<MeshCollider>();
    auto& d = go.AddComponent<MeshDestroyer>();
    d.rotDuration = 4;
    world_.Step();
    return d;
  }
  TestWorld world_;
};

TEST_F(MeshDestroyerTest, VerticesNearTheContactMoveTowardTheOriginByTheFalloff) {
  // Defaults: radius 0.2, falloff 1. Points at distances 0, 0.1, 0.2 and 0.5 from p.
  const Vector3 p(1, 0, 0);
  auto shared = Points({{1, 0, 0}, {1.1f, 0, 0}, {1, 0.2f, 0}, {1.5f, 0, 0}});
  MeshDestroyer& d = Make(shared);
  d.DestroyVerticesAtContactPoint(p);
  const Mesh& mesh = *d.GetComponent<MeshFilter>()->sharedMesh;
  ASSERT_EQ(mesh.vertexCount(), 4);
  EXPECT_EQ(mesh.vertices()[0], Vector3(0, 0, 0));
  EXPECT_NEAR(mesh.vertices()[1].x, 0.55f, 1e-5f);  // t = 0.5: halfway
  EXPECT_NEAR(mesh.normals()[1].z, 1.0f, 1e-5f);
  // At a distance equal to the radius t is 0, so the vertex stays where it is.
  EXPECT_EQ(mesh.vertices()[2], Vector3(1, 0.2f, 0));
  EXPECT_EQ(mesh.vertices()[3], Vector3(1.5f, 0, 0));
  EXPECT_EQ(mesh.normals()[0], Vector3(0, 0, 0));
  EXPECT_EQ(mesh.normals()[3], Vector3(0, 0, 2));
  // The smallest x of the source points was 1; a minimum of 0 shows that the bounds were computed
  // again after the dent.
  EXPECT_EQ(mesh.bounds().min(), Vector3(0, 0, 0));
  // The filter dents its own copy: the shared mesh stays as it was.
  EXPECT_NE(d.GetComponent<MeshFilter>()->sharedMesh, shared);
  EXPECT_EQ(shared->vertices()[0], Vector3(1, 0, 0));
}

TEST_F(MeshDestroyerTest, TheFalloffExponentShapesTheDent) {
  MeshDestroyer& d = Make(Points({{0.1f, 0, 0}}));
  d.falloffFactor = 2;  // t = 0.5, w = 0.25
  d.DestroyVerticesAtContactPoint({0, 0, 0});
  // 0.1 x (1 - 0.25) = 0.075; with the default exponent of 1 it would be 0.05.
  EXPECT_NEAR(d.GetComponent<MeshFilter>()->sharedMesh->vertices()[0].x, 0.075f, 1e-6f);
}

TEST_F(MeshDestroyerTest, WithoutAMeshAWarningAndNoChange) {
  MeshDestroyer& d = Make(nullptr);
  d.DestroyVerticesAtContactPoint({0, 0, 0});
  EXPECT_TRUE(world_.log().Contains(LogLevel::Warning, "MeshFilter has no mesh assigned!"));
  EXPECT_EQ(d.GetComponent<MeshFilter>()->sharedMesh, nullptr);
}

TEST_F(MeshDestroyerTest, DestroyMeshHandsTheDentedMeshToTheCollider) {
  MeshDestroyer& d = Make(Points({{0, 0, 0}, {1, 0, 0}}), true);
  d.do_DestroyMesh({1, 0, 0});
  const auto& filter_mesh = d.GetComponent<MeshFilter>()->sharedMesh;
  // The pointers are compared, not the contents: the collider must hold the very mesh the filter
  // now shows, not the one from before the dent.
  EXPECT_EQ(d.GetComponent<MeshCollider>()->sharedMesh(), filter_mesh);
  EXPECT_EQ(filter_mesh->vertices()[1], Vector3(0, 0, 0));
}

TEST_F(MeshDestroyerTest, TheObjectSpinsAboutItsLocalYAxisOneTurnPerDuration) {
  GameObject& go = world_.engine().CreateGameObject("Spinner");
  // The starting tilt separates the local Y axis from the world's. Without it, a spin about either
  // axis would pass.
  go.transform().set_rotation(math::Euler(0, 0, 30));
  go.AddComponent<MeshDestroyer>().rotDuration = 4;
  EXPECT_NE(go.GetComponent<MeshFilter>(), nullptr);  // a filter comes with it
  const Quaternion start = go.transform().rotation();
  world_.Step();
  world_.StepSeconds(1);  // a quarter turn
  // Multiplying on the right turns about the object's own axis; one second out of a duration of 4
  // makes 90 degrees.
  const Quaternion expected = start * math::AngleAxis(90, math::kUp);
  // A quaternion and its negative are the same rotation, hence the absolute value. The dot product
  // is the cosine of half the angle between the two, so the bound below allows an error of 2
  // degrees.
  const float d = std::abs(glm::dot(go.transform().rotation(), expected));
  EXPECT_GT(d, std::cos(glm::radians(2.0f) / 2));
}

TEST(MeshDestroyerNearestVertexTest, TheNearestVertexInWorldSpaceAndTheFirstOfEquals) {
  TestWorld world;
  GameObject& go = world.engine().CreateGameObject("Rock");
  go.transform().set_position({10, 0, 0});
  go.transform().set_localScale({2, 2, 2});
  auto& filter = go.AddComponent<MeshFilter>();
  // In world space the points stand at (10, 2, 0), (12, 0, 0), (8, 0, 0) and (10, -2, 0): scaled
  // by 2, then moved by 10 along x.
  filter.sharedMesh = Points({{0, 1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, -1, 0}});
  // World (11, 1, 0) is local (0.5, 0.5, 0): the first two are equally near.
  EXPECT_EQ(MeshDestroyer::NearestVertex(go.transform(), &filter, {11, 1, 0}), Vector3(10, 2, 0));
  EXPECT_EQ(MeshDestroyer::NearestVertex(go.transform(), &filter, {6, 0, 0}), Vector3(8, 0, 0));
  filter.sharedMesh = Points({});
  // With no vertices to choose from, the answer is the object's own position.
  EXPECT_EQ(MeshDestroyer::NearestVertex(go.transform(), &filter, {6, 0, 0}), Vector3(10, 0, 0));
}

}  // namespace
}  // namespace valdrek
