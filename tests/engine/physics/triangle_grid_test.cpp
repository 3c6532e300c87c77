/*
 * Builds a small bumpy floor together with a grid that tells which triangles lie in each cell, and
 * checks that colliders using the grid behave like those without it. A cell refers to a run of
 * consecutive triangles in the mesh's index list, so mesh and grid must be built in the same
 * order. The fixture's collider starts without a mesh: tests that cast rays or drop a body first
 * hand it both mesh and grid, while the others read the grid directly. Editing the vertices
 * afterwards breaks the match, and the collider then stops using the grid.
 */
#include "engine/physics/triangle_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/random_source.h"
#include "tests/engine/physics/physics_scene.h"

namespace valdrek {
namespace {

using physics_test::ContactLog;

// A bumpy floor of n x n unit cells from (-n/2, -0.5, -n/2), one cell high: two triangles
// per cell facing up, listed cell by cell, with its grid.
struct Floor {
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<TriangleGrid> grid;
};

Floor MakeFloor(int n) {
  Floor f;
  const float h = static_cast<float>(n) * 0.5f;
  std::vector<Vector3> vertices;
  // n cells need n + 1 vertices along each side. The sine keeps heights within 0.3 of zero, inside
  // the single layer of cells from -0.5 to 0.5.
  for (int x = 0; x <= n; ++x)
    for (int z = 0; z <= n; ++z)
      vertices.emplace_back(static_cast<float>(x) - h, 0.3f * std::sin(1.7f * x + 0.9f * z),
                            static_cast<float>(z) - h);
  // Vertices were added with z running fastest, so for n = 8 vertex (1, 0) has index 9.
  const auto v = [n](int x, int z) { return static_cast<uint32_t>(x * (n + 1) + z); };
  std::vector<uint32_t> indices;
  f.grid = std::make_shared<TriangleGrid>(Vector3(-h, -0.5f, -h), 1.0f, glm::ivec3(n, 1, n));
  for (int x = 0; x < n; ++x)
    for (int z = 0; z < n; ++z) {
      // Taken before this cell's triangles are appended, at three indices per triangle. For n = 8,
      // cell (3, 5) comes after 3 x 8 + 5 = 29 cells and so starts at triangle 58.
      const uint32_t first = static_cast<uint32_t>(indices.size() / 3);
      // The corner order makes both triangles face up; reversed, rays from above would meet only
      // backs.
      indices.insert(indices.end(), {v(x, z), v(x, z + 1), v(x + 1, z)});
      indices.insert(indices.end(), {v(x + 1, z), v(x, z + 1), v(x + 1, z + 1)});
      f.grid->AddRun(x, 0, z, first, 2);
    }
  f.grid->Finish();
  f.mesh = std::make_shared<Mesh>("floor");
  f.mesh->SetVertices(vertices);
  f.mesh->SetTriangles(indices);
  return f;
}

class TriangleGridTest : public ::testing::Test {
 protected:
  TriangleGridTest() : floor_(MakeFloor(8)) {
    GameObject& go = engine_.CreateGameObject("floor");
    // A layer of its own lets a ray's mask pick this floor and leave out a second one in the same
    // place.
    go.set_layer(6);
    collider_ = &go.AddComponent<MeshCollider>();
  }
  Engine engine_;
  Floor floor_;
  MeshCollider* collider_;
};

TEST_F(TriangleGridTest, CellsListTheirRuns) {
  EXPECT_TRUE(floor_.grid->usable());
  EXPECT_EQ(floor_.grid->triangleCount(), 128u);
  EXPECT_EQ(floor_.grid->CellRun(0, 0, 0), (std::pair<uint32_t, uint32_t>(0, 2)));
  // A run is given as its first triangle and the one after its last, so 58 to 60 means triangles
  // 58 and 59.
  EXPECT_EQ(floor_.grid->CellRun(3, 0, 5), (std::pair<uint32_t, uint32_t>(58, 60)));
  // A cell size of zero or below makes a grid unusable.
  EXPECT_FALSE(TriangleGrid(Vector3(0), 0, glm::ivec3(1)).usable());
  EXPECT_FALSE(TriangleGrid(Vector3(0), -1, glm::ivec3(1)).usable());
}

// A maker that takes the arrays back and lists the runs anew gets the same grid as one made
// from scratch, and the arrays it took keep what the grid held.
TEST_F(TriangleGridTest, RunsTakenBackAndSetAgainMakeTheSameGrid) {
  std::vector<TriangleGrid::Run> runs;
  std::vector<uint32_t> rowStart;
  floor_.grid->TakeRuns(runs, rowStart);
  ASSERT_EQ(runs.size(), 64u);
  // One entry for each of the 8 rows along x and one for the end. Row 3 starts after 3 x 8 = 24
  // runs.
  ASSERT_EQ(rowStart.size(), 9u);
  EXPECT_EQ(rowStart[3], 24u);
  EXPECT_EQ(floor_.grid->triangleCount(), 0u);
  // Every cell's run shifted by one triangle, as a rebuild that adds one in front would.
  for (TriangleGrid::Run& run : runs) run.first += 1;
  floor_.grid->SetRuns(std::move(runs), std::move(rowStart), 128);
  EXPECT_EQ(floor_.grid->triangleCount(), 128u);
  EXPECT_EQ(floor_.grid->CellRun(0, 0, 0), (std::pair<uint32_t, uint32_t>(1, 3)));
  EXPECT_EQ(floor_.grid->CellRun(3, 0, 5), (std::pair<uint32_t, uint32_t>(59, 61)));
  EXPECT_EQ(floor_.grid->CellRun(7, 0, 7), (std::pair<uint32_t, uint32_t>(127, 129)));
}

TEST_F(TriangleGridTest, RaysThroughTheGridMeetWhatTheTreeMeets) {
  // The same floor moved, turned and scaled, once with its grid and once without.
  GameObject& other = engine_.CreateGameObject("tree floor");
  other.set_layer(7);
  MeshCollider& tree = other.AddComponent<MeshCollider>();
  // Both objects get the same pose, so the floors coincide. The uneven scale also puts the
  // conversion of distances and normals to world space to the test.
  for (GameObject* go : {&collider_->gameObject(), &other}) {
    go->transform().set_position({1, 2, -3});
    go->transform().set_rotation(glm::angleAxis(0.4f, glm::normalize(Vector3(1, 2, 0.5f))));
    go->transform().set_localScale({1.5f, 2, 0.75f});
  }
  collider_->set_sharedMesh(floor_.mesh, floor_.grid);
  tree.set_sharedMesh(floor_.mesh);
  ASSERT_TRUE(collider_->usesTriangleGrid());
  EXPECT_FALSE(tree.usesTriangleGrid());
  RandomSource random(7);
  int hits = 0;
  for (int i = 0; i < 400; ++i) {
    // Rays start 15 units from the floor's centre and aim at a point within 5 units of it, so they
    // come from above and below, and some miss.
    const Vector3 from = random.onUnitSphere() * 15.0f + Vector3(1, 2, -3);
    const Vector3 to = Vector3(1, 2, -3) + random.insideUnitSphere() * 5.0f;
    RaycastHit a, b;
    const bool ha = Physics::Raycast(from, to - from, Physics::kInfinity, 1 << 6, a);
    const bool hb = Physics::Raycast(from, to - from, Physics::kInfinity, 1 << 7, b);
    // Both must agree on a miss too; only then is it skipped, as there is no hit to compare.
    ASSERT_EQ(ha, hb) << i;
    if (!ha) continue;
    ++hits;
    EXPECT_EQ(a.triangleIndex, b.triangleIndex) << i;
    EXPECT_NEAR(a.distance, b.distance, 1e-3f) << i;
    physics_test::ExpectNear(a.point, b.point, 1e-3f);
    physics_test::ExpectNear(a.normal, b.normal, 1e-4f);
    EXPECT_EQ(a.collider, collider_);
    EXPECT_EQ(a.transform, &collider_->transform());
  }
  // Without this, a run in which nearly all rays missed would pass with little compared.
  EXPECT_GT(hits, 50);
  // A ray that starts below the floor meets only backs: nothing.
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Vector3(1, 2, -3) - Vector3(0, 5, 0), {0, 1, 0}, 100, 1 << 6, hit));
}

TEST_F(TriangleGridTest, ARayThatIsNotFiniteCrossesNoCell) {
  const float nan = std::nanf("");
  // Counts the cell runs that Walk reports. The visitor answers with a distance past the ray's
  // end, 11 for a length of 10, so that no run passes for a hit.
  const auto calls = [&](Vector3 o, Vector3 d, float length) {
    int n = 0;
    floor_.grid->Walk(o, d, length, [&](uint32_t, uint32_t) {
      ++n;
      return length + 1;
    });
    return n;
  };
  // The finite ray comes first to show that the count does rise, which gives the zeros below their
  // meaning.
  EXPECT_GT(calls({0, 2, 0}, {0, -1, 0}, 10), 0);
  EXPECT_EQ(calls({0, 2, 0}, {nan, -1, 0}, 10), 0);
  EXPECT_EQ(calls({0, 2, 0}, {0, -INFINITY, 0}, 10), 0);
  EXPECT_EQ(calls({nan, 2, 0}, {0, -1, 0}, 10), 0);
}

TEST_F(TriangleGridTest, AnEditToTheMeshDropsTheGrid) {
  collider_->set_sharedMesh(floor_.mesh, floor_.grid);
  ASSERT_TRUE(collider_->usesTriangleGrid());
  std::vector<Vector3> moved = floor_.mesh->vertices();
  // The lowest vertex ends up at 9.7 or higher while the cells stop at 0.5, so the old grid could
  // not lead a ray to the moved floor.
  for (Vector3& v : moved) v.y += 10;  // out of the grid's cells
  ASSERT_TRUE(floor_.mesh->SetVertices(moved));
  EXPECT_FALSE(collider_->usesTriangleGrid());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.3f, 30, 0.2f}, {0, -1, 0}, hit));
  EXPECT_GT(hit.point.y, 9);
}

TEST_F(TriangleGridTest, BodiesLandOnAGridMesh) {
  collider_->set_sharedMesh(floor_.mesh, floor_.grid);
  GameObject& ball = physics_test::Ball(engine_, "ball", {0.25f, 3, 0.4f}, 0.5f);
  ball.AddComponent<Rigidbody>();
  ContactLog& log = ball.AddComponent<ContactLog>();
  for (int frame = 0; frame < 180; ++frame) engine_.Step();
  // Resting on the bumps, not fallen through.
  EXPECT_GT(ball.transform().position().y, 0.0f);
  // The surface stays within 0.3 of zero and the ball's radius is 0.5, so a resting centre lies
  // well inside 0 to 1. A ball that fell through would be below 0 after 180 frames.
  EXPECT_LT(ball.transform().position().y, 1.0f);
  ASSERT_FALSE(log.collisions.empty());
}

}  // namespace
}  // namespace valdrek
