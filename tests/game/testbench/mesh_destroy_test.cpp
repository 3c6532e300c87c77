/*
 * Splits a cube with MeshDestroy and compares the resulting "MeshPart" objects with a prediction
 * worked out here from the same source mesh. SubdividedCube builds that source, TrianglesOf
 * flattens a mesh into corner positions, and Wholly picks the triangles on one side of the plane.
 * The pieces exist as soon as do_DestroyMesh returns, while the split object is gone only after
 * the next world step, so the tests collect the pieces first and step afterwards. PartMesh, which
 * gathers the triangles of a piece, is also tested by itself.
 */
#include "game/testbench/mesh_destroy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "tests/game/testbench/bench_scene.h"

namespace valdrek {
namespace {

using testing::Errors;
using testing::TestWorld;
using Triangle = std::array<Vector3, 3>;

// A unit cube with n x n quads on each face, normals along the faces and face coordinates,
// every face its own sub-mesh.
std::shared_ptr<Mesh> SubdividedCube(int n) {
  // Each row is the face normal followed by the directions u and v that span the face. In every
  // row v x u equals the normal; a new or edited row must keep this, or its triangles would wind
  // the other way from the rest.
  const std::array<std::array<Vector3, 3>, 6> faces{{{{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}},
                                                     {{{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},
                                                     {{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}},
                                                     {{{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}},
                                                     {{{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}},
                                                     {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}}}};
  std::vector<Vector3> vertices, normals;
  std::vector<Vector2> uv;
  std::vector<std::vector<uint32_t>> subs;
  for (const auto& [normal, u, v] : faces) {
    // Faces share no vertices, so the corners along a cube edge are stored once per face, each
    // with its own normal. The indices of a face therefore start at the number of vertices already
    // stored: 0, 16, 32 and so on for n = 3.
    const auto base = static_cast<uint32_t>(vertices.size());
    for (int j = 0; j <= n; ++j) {
      for (int i = 0; i <= n; ++i) {
        const float s = static_cast<float>(i) / n, t = static_cast<float>(j) / n;
        vertices.push_back(normal * 0.5f + u * (s - 0.5f) + v * (t - 0.5f));
        normals.push_back(normal);
        uv.emplace_back(s, t);
      }
    }
    std::vector<uint32_t> indices;
    for (int j = 0; j < n; ++j) {
      for (int i = 0; i < n; ++i) {
        const uint32_t a = base + static_cast<uint32_t>(j * (n + 1) + i);
        const uint32_t b = a + 1, c = a + static_cast<uint32_t>(n) + 2, d = a + n + 1;
        // Corner b is one step along u from a, d one step along v, and c both. For n = 3 the first
        // quad is a = 0, b = 1, d = 4, c = 5, giving triangles 0, 5, 1 and 0, 4, 5, whose (second
        // - first) x (third - first) points along the normal.
        indices.insert(indices.end(), {a, c, b, a, d, c});
      }
    }
    subs.push_back(std::move(indices));
  }
  auto mesh = std::make_shared<Mesh>("cube");
  mesh->SetVertices(vertices);
  mesh->SetNormals(normals);
  mesh->SetUVs(uv);
  for (size_t s = 0; s < subs.size(); ++s) mesh->SetTriangles(subs[s], static_cast<int>(s));
  return mesh;
}

// Resolves the indices to positions, sub-mesh by sub-mesh, so two meshes compare equal even when
// their vertex numbering and sub-mesh division differ. An incomplete group of indices at the end
// of a list is ignored.
std::vector<Triangle> TrianglesOf(const Mesh& mesh) {
  std::vector<Triangle> out;
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const auto& idx = mesh.GetTriangles(s);
    for (size_t i = 0; i + 2 < idx.size(); i += 3)
      out.push_back(
          {mesh.vertices()[idx[i]], mesh.vertices()[idx[i + 1]], mesh.vertices()[idx[i + 2]]});
  }
  return out;
}

// The source triangles whose three corners all satisfy `side`, in source order.
template <class Side>
std::vector<Triangle> Wholly(const std::vector<Triangle>& all, Side side) {
  std::vector<Triangle> out;
  for (const Triangle& t : all)
    if (side(t[0]) && side(t[1]) && side(t[2])) out.push_back(t);
  return out;
}

// Finds the pieces by name, in the order the engine visits its objects. The tests rely on that
// order: the piece above the plane comes first.
std::vector<GameObject*> Pieces(TestWorld& world) {
  std::vector<GameObject*> out;
  world.engine().ForEachObject([&](GameObject& go) {
    if (go.name() == "MeshPart") out.push_back(&go);
  });
  return out;
}

class MeshDestroyTest : public ::testing::Test {
 protected:
  // The crate keeps the mesh in unit size and gets its real size from the scale, 2 by default.
  // Every crate refers to the same cube_, which is why a test can compute its expected triangles
  // from cube_ after the split.
  MeshDestroy& MakeCube(Vector3 position, Vector3 scale = {2, 2, 2}) {
    GameObject& go = world_.engine().CreateGameObject("Crate");
    go.transform().set_position(position);
    go.transform().set_localScale(scale);
    go.AddComponent<MeshFilter>().sharedMesh = cube_;
    go.AddComponent<MeshRenderer>().sharedMaterials = {&material_};
    auto& split = go.AddComponent<MeshDestroy>();
    split.ExplodeForce = 600;
    return split;
  }
  TestWorld world_;
  std::shared_ptr<Mesh> cube_ = SubdividedCube(3);
  Material material_;
};

TEST_F(MeshDestroyTest, ThePlaneSplitsTheCubeIntoTwoPiecesOfTheTrianglesWhollyOnEachSide) {
  MeshDestroy& split = MakeCube({0, 0, 0});
  world_.Step();
  split.do_DestroyMesh();
  const auto pieces = Pieces(world_);
  ASSERT_EQ(pieces.size(), 2u);

  const auto all = TrianglesOf(*cube_);
  // Six faces of 3 x 3 quads with two triangles each.
  ASSERT_EQ(all.size(), 108u);
  const auto above = Wholly(all, [](Vector3 v) { return v.y > 0; });
  const auto below = Wholly(all, [](Vector3 v) { return !(v.y > 0); });
  // The top face and the top row of the four sides; the middle rows cross the plane.
  EXPECT_EQ(above.size(), 42u);
  // The vertex rows lie at y = -1/2, -1/6, 1/6 and 1/2. Each half has 18 triangles from its cap
  // and 4 x 6 from the side rows, 42 in all; the 24 triangles of the middle rows have corners on
  // both sides and end up in neither piece.
  EXPECT_EQ(below.size(), 42u);
  const std::vector<Triangle> expected[2] = {above, below};
  for (int k = 0; k < 2; ++k) {
    GameObject& piece = *pieces[static_cast<size_t>(k)];
    const Mesh& mesh = *piece.GetComponent<MeshFilter>()->sharedMesh;
    // Exact equality holds although the crate is scaled by 2, because the piece keeps the vertices
    // in mesh coordinates and takes the scale over on its transform, as checked below.
    EXPECT_EQ(TrianglesOf(mesh), expected[k]) << "piece " << k;
    // Each added triangle is a sub-mesh of its own, with its corners' normals and coordinates.
    EXPECT_EQ(mesh.subMeshCount(), static_cast<int>(expected[k].size()));
    EXPECT_EQ(mesh.vertexCount(), 3 * static_cast<int>(expected[k].size()));
    EXPECT_EQ(mesh.normals().size(), mesh.vertices().size());
    EXPECT_EQ(mesh.uv().size(), mesh.vertices().size());
    EXPECT_EQ(piece.transform().position(), Vector3(0, 0, 0));
    EXPECT_EQ(piece.transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(piece.GetComponent<MeshRenderer>()->sharedMaterial(), &material_);
    EXPECT_NE(piece.GetComponent<Rigidbody>(), nullptr);
  }
  // The split object goes at the end of the frame; the pieces stay.
  world_.Step();
  EXPECT_EQ(world_.FindObject("Crate"), nullptr);
  EXPECT_EQ(Pieces(world_).size(), 2u);
  EXPECT_TRUE(Errors(world_).empty());
}

TEST_F(MeshDestroyTest, EachPieceIsPushedAwayFromTheSplitPoint) {
  MeshDestroy& split = MakeCube({0, 3, 0});
  world_.Step();
  split.do_DestroyMesh();
  const auto pieces = Pieces(world_);
  ASSERT_EQ(pieces.size(), 2u);
  world_.Step();
  for (GameObject* piece : pieces) {
    // Both pieces stand where the split object stood, so the push goes straight up.
    const Vector3 v = piece->GetComponent<Rigidbody>()->velocity();
    // The 5 is only a lower bound that tells a real push from a drift; the sideways components
    // must stay at nearly zero. The frame run before this gives the force time to turn into
    // velocity.
    EXPECT_GT(v.y, 5) << piece->name();
    EXPECT_NEAR(v.x, 0, 1e-3f);
    EXPECT_NEAR(v.z, 0, 1e-3f);
  }
}

TEST_F(MeshDestroyTest, ThePlanePassesThroughTheObjectsPositionMeasuredAgainstMeshCoordinates) {
  // The plane y = 0.25 in the world; the vertices are tested in the mesh's own coordinates,
  // so only the top face (y = 0.5) lies wholly above it.
  MeshDestroy& split = MakeCube({0, 0.25f, 0}, {1, 1, 1});
  world_.Step();
  split.do_DestroyMesh();
  const auto pieces = Pieces(world_);
  // Had the vertices been moved to world space first, the plane would cut the mesh at its own y =
  // 0 and the first piece would have 42 triangles. Measured against 0.25 instead, the top side
  // row, from 1/6 to 1/2, crosses the plane and drops out, which leaves the 18 triangles of the
  // top face.
  ASSERT_EQ(pieces.size(), 2u);
  const auto all = TrianglesOf(*cube_);
  EXPECT_EQ(TrianglesOf(*pieces[0]->GetComponent<MeshFilter>()->sharedMesh),
            Wholly(all, [](Vector3 v) { return v.y > 0.25f; }));
  EXPECT_EQ(TrianglesOf(*pieces[0]->GetComponent<MeshFilter>()->sharedMesh).size(), 18u);
}

// The arguments are a sub-mesh number, three positions, three normals and three texture
// coordinates. The numbers 4 and 0 are out of order and leave a gap on purpose: the resulting
// lists follow the order of the calls, not these numbers.
TEST_F(MeshDestroyTest, AddTriangleAppendsOneSubMeshIndexListPerTriangle) {
  MeshDestroy::PartMesh part;
  part.AddTriangle(4, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0},
                   {1, 0}, {0, 1});
  part.AddTriangle(0, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0},
                   {1, 0}, {0, 1});
  EXPECT_TRUE(part.Vertices.empty());  // until FillArrays
  part.FillArrays();
  EXPECT_EQ(part.Triangles, (std::vector<std::vector<int>>{{0, 1, 2}, {3, 4, 5}}));
  EXPECT_EQ(part.Vertices.size(), 6u);
  // Index 4 is the second corner of the second triangle, as every triangle brings three vertices
  // of its own.
  EXPECT_EQ(part.UV[4], Vector2(1, 0));
}

TEST_F(MeshDestroyTest, WithoutAMeshOneErrorLineAndTheObjectStays) {
  GameObject& go = world_.engine().CreateGameObject("Empty");
  auto& split = go.AddComponent<MeshDestroy>();
  split.do_DestroyMesh();
  // Destruction takes effect at the end of a frame, so the object's survival can be judged only
  // after a step.
  world_.Step();
  EXPECT_FALSE(go.destroyed());
  EXPECT_TRUE(Pieces(world_).empty());
  EXPECT_EQ(Errors(world_), std::vector<std::string>{"MeshDestroy on 'Empty': no mesh to split"});
}

}  // namespace
}  // namespace valdrek
