/*
 * Checks that MeshVertexDestroyer trims a copy of the mesh to the vertices inside a sphere, and
 * that it reports a missing filter.
 */
#include "game/testbench/mesh_vertex_destroyer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "tests/game/testbench/bench_scene.h"

namespace valdrek {
namespace {

using testing::Errors;
using testing::TestWorld;

TEST(MeshVertexDestroyerTest, KeepsInOrderTheVerticesWithinTheSphereItsEdgeIncluded) {
  TestWorld world;
  GameObject& go = world.engine().CreateGameObject("Trim");
  go.transform().set_position({1, 0, 0});
  auto mesh = std::make_shared<Mesh>();
  // Distances from (1, 0, 0): 0, 2 (the edge), 3, 1, 2.0001.
  mesh->SetVertices({{1, 0, 0}, {1, 2, 0}, {4, 0, 0}, {0, 0, 0}, {1, 0, 2.0001f}, {2, 0, 0}});
  mesh->SetTriangles({0, 1, 3});
  go.AddComponent<MeshFilter>().sharedMesh = mesh;
  auto& trim = go.AddComponent<MeshVertexDestroyer>();
  trim.sphereRadius = 2;
  trim.DeleteVerticesOutsideSphere();
  const Mesh& kept = *go.GetComponent<MeshFilter>()->sharedMesh;
  EXPECT_EQ(kept.vertices(), (std::vector<Vector3>{{1, 0, 0}, {1, 2, 0}, {0, 0, 0}, {2, 0, 0}}));
  EXPECT_EQ(kept.GetTriangles(0), (std::vector<uint32_t>{0, 1, 3}));
  EXPECT_EQ(mesh->vertexCount(), 6);  // the shared mesh is untouched
}

TEST(MeshVertexDestroyerTest, WithoutAFilterOneErrorLine) {
  TestWorld world;
  GameObject& go = world.engine().CreateGameObject("Bare");
  auto& trim = go.AddComponent<MeshVertexDestroyer>();
  trim.DeleteVerticesOutsideSphere();
  // The second call fails for the same reason and must not add another line.
  trim.DeleteVerticesOutsideSphere();
  EXPECT_EQ(Errors(world),
            std::vector<std::string>{"MeshVertexDestroyer on 'Bare': no MeshFilter on the object"});
}

}  // namespace
}  // namespace valdrek
