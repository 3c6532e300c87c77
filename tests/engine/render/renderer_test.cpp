/*
 * Checks how MeshRenderer derives world bounds, keeps per-renderer property values and hands out
 * materials. The bounds tests put a cube in a MeshFilter on the same object and compare the
 * renderer's box with sizes worked out by hand, through scale, rotation and a parent. The property
 * block tests pass values in and out through separate blocks, so that sharing between renderer and
 * caller would show. The material tests follow one material from shared asset to private instance
 * to the instance of a copied renderer.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/mesh_filter.h"

namespace valdrek {
namespace {

// Each bit of the index picks the sign of one axis, so i = 5 (binary 101) gives (0.5, -0.5, 0.5),
// and the box is one unit wide around the origin. The three triangles don't close the cube; the
// tests here compare only its bounds.
std::shared_ptr<Mesh> UnitCube() {
  auto mesh = std::make_shared<Mesh>("cube");
  std::vector<Vector3> v;
  for (int i = 0; i < 8; ++i)
    v.emplace_back((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
  mesh->SetVertices(v);
  mesh->SetTriangles({0, 1, 2, 4, 5, 6, 0, 4, 7});
  return mesh;
}

// Compares axis by axis with a small tolerance, because rotated corners go through float
// trigonometry and rarely land on the exact value.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(MeshRendererTest, WorldBoundsOfAScaledRotatedCube) {
  struct Case {
    const char* label;
    Vector3 position, euler, scale;
    Vector3 size;
    float largest_side;
  };
  // A cube of side 2 turned 45 degrees about z reaches cos 45 + sin 45 = 1.414 from its centre
  // along x and y, so the box is 2.828 wide there and stays 2 deep in z.
  const float diag = 2.0f * std::sqrt(2.0f);
  const Case cases[] = {
      {"plain", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, 1},
      {"scaled", {1, 2, 3}, {0, 0, 0}, {2, 4, 6}, {2, 4, 6}, 6},
      {"scaled, quarter turn about y", {0, 0, 0}, {0, 90, 0}, {2, 4, 6}, {6, 4, 2}, 6},
      {"scaled 2, eighth turn about z", {5, 0, 0}, {0, 0, 45}, {2, 2, 2}, {diag, diag, 2}, diag},
      {"mirrored", {0, 0, 0}, {0, 0, 0}, {-3, 1, 1}, {3, 1, 1}, 3},
  };
  // The quarter turn swaps the x and z sizes, so {2, 4, 6} becomes {6, 4, 2}. The mirrored case
  // has x scale -3 and must still give a size of 3, since a box with a negative side would break
  // the largest-side check.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Engine engine;
    GameObject& go = engine.CreateGameObject("piece");
    go.transform().set_position(c.position);
    go.transform().set_eulerAngles(c.euler);
    go.transform().set_localScale(c.scale);
    go.AddComponent<MeshFilter>().sharedMesh = UnitCube();
    const Bounds b = go.AddComponent<MeshRenderer>().bounds();
    ExpectNear(b.center, c.position);
    ExpectNear(b.size(), c.size);
    EXPECT_NEAR(std::max({b.size().x, b.size().y, b.size().z}), c.largest_side, 1e-4f);
  }
}

TEST(MeshRendererTest, BoundsFollowAParentAndNeedAMesh) {
  Engine engine;
  GameObject& parent = engine.CreateGameObject("parent");
  parent.transform().set_position({10, 0, 0});
  parent.transform().set_localScale({2, 2, 2});
  GameObject& child = engine.CreateGameObject("child", &parent.transform());
  // The parent's scale and position both apply: (0, 1, 0) doubled is (0, 2, 0), and moved by 10
  // along x it is (10, 2, 0).
  child.transform().set_localPosition({0, 1, 0});
  auto& renderer = child.AddComponent<MeshRenderer>();
  // No filter yet: a zero box where the object is.
  EXPECT_EQ(renderer.bounds().center, Vector3(10, 2, 0));
  EXPECT_EQ(renderer.bounds().size(), Vector3(0));
  // The filter arrives after bounds() has already answered once, so a box remembered from that
  // first call would fail the next two checks.
  child.AddComponent<MeshFilter>().sharedMesh = UnitCube();
  ExpectNear(renderer.bounds().size(), {2, 2, 2});
  ExpectNear(renderer.bounds().center, {10, 2, 0});
}

TEST(MeshRendererTest, PropertyBlockIsCopiedOutAndReplacedIn) {
  Engine engine;
  auto& renderer = engine.CreateGameObject("planet").AddComponent<MeshRenderer>();
  EXPECT_FALSE(renderer.HasPropertyBlock());
  MaterialPropertyBlock block;
  block.SetFloat("_Vreme", 2.5f);
  renderer.SetPropertyBlock(block);
  block.SetFloat("_Vreme", 9);  // the renderer keeps its own copy
  MaterialPropertyBlock read;
  read.SetFloat("stale", 1);
  renderer.GetPropertyBlock(read);
  EXPECT_EQ(read.GetFloat("_Vreme"), 2.5f);
  EXPECT_FALSE(read.HasProperty("stale"));  // Get replaces what the block held
  // Fill from the current block, add one value, write back: the others stay.
  read.SetVector("_LightSource", {0, 10, 0, 0});
  renderer.SetPropertyBlock(read);
  MaterialPropertyBlock after;
  renderer.GetPropertyBlock(after);
  EXPECT_EQ(after.GetFloat("_Vreme"), 2.5f);
  EXPECT_EQ(after.GetVector("_LightSource"), Vector4(0, 10, 0, 0));
  // Set replaces: a block without the float drops it.
  MaterialPropertyBlock only;
  only.SetVector("_LightSource", {1, 0, 0, 0});
  renderer.SetPropertyBlock(only);
  renderer.GetPropertyBlock(after);
  EXPECT_FALSE(after.HasFloat("_Vreme"));
  // An absent float reads as 0, the same as a stored 0; only HasFloat tells the two apart.
  EXPECT_EQ(after.GetFloat("_Vreme"), 0.0f);
}

// The first material() call makes the instance and puts it in the shared slot, which is why
// sharedMaterial() returns the instance afterwards and no longer the asset.
TEST(MeshRendererTest, MaterialGivesAnOwnInstanceAndLeavesTheSharedOneAlone) {
  Engine engine;
  Material shared("Beam");
  shared.mainTexture = "beam_0";
  auto& renderer = engine.CreateGameObject("beam").AddComponent<MeshRenderer>();
  renderer.set_sharedMaterial(&shared);
  Material& own = renderer.material();
  EXPECT_NE(&own, &shared);
  EXPECT_EQ(own.name(), "Beam (Instance)");
  EXPECT_EQ(own.mainTexture, "beam_0");
  EXPECT_EQ(&renderer.material(), &own);  // made once
  EXPECT_EQ(renderer.sharedMaterial(), &own);
  // The name "_BaseMap" reaches the same scale as mainTextureScale. The change must show in the
  // instance while the asset keeps (1, 1).
  own.SetTextureScale("_BaseMap", {4, 1});
  EXPECT_EQ(own.mainTextureScale, Vector2(4, 1));
  EXPECT_EQ(shared.mainTextureScale, Vector2(1, 1));

  // A copy of the renderer gets its own copy of the instance.
  MeshRenderer copy(renderer);
  ASSERT_NE(copy.sharedMaterial(), nullptr);
  EXPECT_NE(copy.sharedMaterial(), &own);
  EXPECT_EQ(copy.sharedMaterial()->mainTextureScale, Vector2(4, 1));
}

// "_MainTex" and "_BaseMap" lead to the one main texture, "_BaseColor" and "_Color" to the one
// colour, so a value set under one name is read under the other. Names such as "_Noise" keep their
// own texture, offset and scale. An unknown name reads a scale of (1, 1) or a float of 0.
TEST(MeshRendererTest, MaterialTextureAndColourPropertiesByName) {
  Material m;
  m.SetTexture("_MainTex", "rock");
  m.SetTextureOffset("_BaseMap", {0.5f, 0});
  m.SetTexture("_Noise", "noise");
  m.SetTextureScale("_Noise", {3, 3});
  m.SetColor("_BaseColor", {1, 0, 0, 1});
  m.SetFloat("_Glow", 0.25f);
  EXPECT_EQ(m.mainTexture, "rock");
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0.5f, 0));
  EXPECT_EQ(m.GetTexture("_Noise"), "noise");
  EXPECT_EQ(m.GetTextureScale("_Noise"), Vector2(3, 3));
  EXPECT_EQ(m.GetTextureScale("_Unknown"), Vector2(1, 1));
  EXPECT_EQ(m.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(m.GetColor("_Color"), (Color{1, 0, 0, 1}));
  EXPECT_TRUE(m.HasProperty("_Glow"));
  EXPECT_FALSE(m.HasProperty("_Missing"));
  EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);
}

}  // namespace
}  // namespace valdrek
