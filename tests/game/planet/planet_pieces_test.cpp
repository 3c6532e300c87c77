/*
 * Covers the ordered list of a planet's pieces and the exchange of its outer material. A piece is
 * known by its position in the list, in both directions, and the swap works on a separate list of
 * renderers, replacing the slots that hold the current outer material. The planet's health
 * component uses both: when it wakes it can trigger the swap, or make the pieces from a template
 * if it has none. The list-building calls append to what is there, so the last test checks sizes
 * after repeated calls.
 */
#include "game/planet/planet_pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_library.h"
#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/planet/planet_health.h"
#include "tests/game/planet/planet_test_scene.h"
#include "tests/support/test_world.h"

namespace valdrek {
namespace {

using nlohmann::json;
using testing::kPieces;
using testing::LoadPlanetScene;
using testing::PieceObject;
using testing::PlanetScene;
using testing::PlanetSceneJson;
using testing::TestWorld;

// Three different materials for the swap tests: the one to be replaced, one that must be left
// alone, and the new one.
constexpr const char* kOuter = "assets/materials/level_1_piece";
constexpr const char* kOther = "assets/materials/level_1_body";
constexpr const char* kReplacement = "assets/materials/level_2_piece";

// The fields of the first component of `type` on the root object `object` of a scene.
json& FieldsOf(json& scene, const std::string& object, const std::string& type) {
  // Returns a reference into the scene, so callers edit the JSON in place, and they must do so
  // before it is loaded. Indexing "fields" creates the entry if the component has none.
  for (json& o : scene["objects"]) {
    if (o["name"] != object) continue;
    for (json& c : o["components"])
      if (c["type"] == type) return c["fields"];
  }
  ADD_FAILURE() << type << " on " << object;
  // Static, so that the returned reference stays valid after a failed search.
  static json none;
  return none;
}

// Tests compare materials by address. This relies on the library returning the same object each
// time a path is loaded.
Material* Load(TestWorld& world, const char* path) {
  Material* m = world.content().LoadAsset<Material>(path);
  EXPECT_NE(m, nullptr) << path;
  return m;
}

// Keeps the slot order and allows an entire renderer to be compared with one expected list.
std::vector<Material*> Slots(const Renderer& r) {
  std::vector<Material*> out;
  for (const auto& m : r.sharedMaterials) out.push_back(m.get());
  return out;
}

TEST(PlanetPiecesTest, APiecesIndexIsItsIdentity) {
  TestWorld world;
  PlanetScene s = LoadPlanetScene(world);
  ASSERT_TRUE(s.pieces);
  ASSERT_EQ(s.pieces->planetPieces.size(), kPieces.size());
  for (size_t i = 0; i < kPieces.size(); ++i) {
    Transform* piece = s.pieces->getPiece(static_cast<int>(i));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->gameObject().name(), kPieces[i].name);
    // Index to piece and back must agree. Saves store these indices, so a change in the order of
    // the list would hide the wrong pieces.
    EXPECT_EQ(s.pieces->getPieceIndex(*piece), static_cast<int>(i));
  }
  for (int outside : {-1, static_cast<int>(kPieces.size()), 1000})
    EXPECT_EQ(s.pieces->getPiece(outside), nullptr);
  // The rock is on the piece layer but not in the list, and the body is a part of the planet;
  // neither counts as a piece.
  EXPECT_EQ(s.pieces->getPieceIndex(s.rock->transform()), -1);
  EXPECT_EQ(s.pieces->getPieceIndex(s.body->transform()), -1);
}

TEST(PlanetPiecesTest, TheOuterMaterialSwapReplacesEveryMatchingSlotOfTheListedRenderers) {
  TestWorld world;
  PlanetScene s = LoadPlanetScene(world);
  ASSERT_TRUE(s.pieces);
  Material* outer = Load(world, kOuter);
  Material* other = Load(world, kOther);
  Material* replacement = Load(world, kReplacement);
  auto* mixed = PieceObject(s, 0).GetComponent<MeshRenderer>();
  auto* plain = PieceObject(s, 1).GetComponent<MeshRenderer>();
  auto* unlisted = PieceObject(s, 2).GetComponent<MeshRenderer>();
  // The outer material is in slots 0 and 2, so a swap that stopped at the first match would be
  // caught.
  mixed->sharedMaterials = {outer, other, outer};
  plain->sharedMaterials = {other};
  unlisted->sharedMaterials = {outer};
  s.pieces->outerMat = outer;
  s.pieces->meshRenderersWithOuterMat = {mixed, plain};

  s.pieces->replaceOuterMat(replacement);
  EXPECT_EQ(Slots(*mixed), (std::vector<Material*>{replacement, other, replacement}));
  EXPECT_EQ(Slots(*plain), std::vector<Material*>{other});
  // This renderer uses the outer material but is not in the list, so it keeps it: the list
  // decides, not the material alone.
  EXPECT_EQ(Slots(*unlisted), std::vector<Material*>{outer});

  // The designers' button swaps in `test`; nothing matches the outer material any more
  // until the outer material is the one now in place.
  s.pieces->test = other;
  s.pieces->replaceOuterMatWithTest();
  // The earlier swap did not update `outerMat`, which still names the old material, and no listed
  // slot holds that now.
  EXPECT_EQ(Slots(*mixed), (std::vector<Material*>{replacement, other, replacement}));
  s.pieces->outerMat = replacement;
  s.pieces->replaceOuterMatWithTest();
  EXPECT_EQ(Slots(*mixed), (std::vector<Material*>{other, other, other}));
}

TEST(PlanetPiecesTest, ThePlanetSwapsTheOuterMaterialWhenItWakes) {
  TestWorld world;
  json scene = PlanetSceneJson({{"replaceMat", true}, {"newPlanetMat", kReplacement}});
  // Also a reference into `scene`, so the two assignments below change what is loaded.
  json& fields = FieldsOf(scene, "Celestial", "PlanetPieces");
  fields["outerMat"] = kOuter;
  fields["meshRenderersWithOuterMat"] =
      json::array({"/Celestial/Pieces/Piece 0", "/Celestial/Pieces/Piece 3"});
  PlanetScene s = LoadPlanetScene(world, scene);
  ASSERT_TRUE(s.pieces);
  Material* outer = Load(world, kOuter);
  Material* replacement = Load(world, kReplacement);
  for (size_t i = 0; i < kPieces.size(); ++i) {
    // There is no step before this check: the swap has already happened when loading returns. Only
    // the renderers of pieces 0 and 3 are listed.
    Material* want = (i == 0 || i == 3) ? replacement : outer;
    EXPECT_EQ(PieceObject(s, i).GetComponent<MeshRenderer>()->sharedMaterial(), want) << i;
  }
  EXPECT_EQ(s.rock->GetComponent<MeshRenderer>()->sharedMaterial(), outer);
}

TEST(PlanetPiecesTest, WithoutAPieceListThePlanetTemplateIsInstantiated) {
  TestWorld world;
  auto made = std::make_unique<GameObject>("Made Planet");
  made->AddComponent<PlanetPieces>();
  // The library takes ownership of the prefab. The reference is kept to show later that the planet
  // uses a copy and not the template itself.
  GameObject& tpl = world.content().AddPrefab("prefabs/test_planet", std::move(made));
  json scene = PlanetSceneJson({{"PlanetTemplate", "prefabs/test_planet"}});
  // Without this the scene's own list would be used and the template ignored.
  FieldsOf(scene, "PlanetHealth", "PlanetHealth").erase("planetPieces");
  PlanetScene s = LoadPlanetScene(world, scene);
  ASSERT_TRUE(s.health);
  PlanetPieces* taken = s.health->planetPieces.get();
  ASSERT_NE(taken, nullptr);
  EXPECT_NE(taken, s.pieces);
  EXPECT_NE(&taken->gameObject(), &tpl);
  EXPECT_FALSE(taken->gameObject().is_template());
  EXPECT_EQ(taken->gameObject().name(), "Made Planet");
  EXPECT_EQ(taken->transform().parent(), nullptr);
  EXPECT_EQ(s.health->planetPiecesT.get(), &taken->transform());
}

TEST(PlanetPiecesTest, TheDesignersListsGrowWithEveryPress) {
  TestWorld world;
  PlanetScene s = LoadPlanetScene(world);
  ASSERT_TRUE(s.pieces);
  Material* outer = Load(world, kOuter);
  // The outer material is moved to the second slot, which takes piece 2 out of the renderer list
  // built further down.
  PieceObject(s, 2).GetComponent<MeshRenderer>()->sharedMaterials = {Load(world, kOther), outer};
  PieceObject(s, 4).SetActive(false);

  // Every active object on the piece layer joins, the stray rock included; the hidden
  // piece does not.
  s.pieces->addToList();
  // A reference, so it shows the growth caused by the later calls.
  const auto& list = s.pieces->planetPieces;
  // Five entries are added: the four pieces still active and the rock. Those already listed are
  // added again.
  ASSERT_EQ(list.size(), kPieces.size() + 5);
  // Starts behind the original entries, because the hidden piece 4 is still among those.
  for (size_t i = kPieces.size(); i < list.size(); ++i) {
    ASSERT_TRUE(list[i]);
    EXPECT_EQ(list[i]->gameObject().layer(), 6);
    EXPECT_TRUE(list[i]->gameObject().activeSelf());
  }
  EXPECT_NE(std::find(list.begin() + kPieces.size(), list.end(), &s.rock->transform()), list.end());
  s.pieces->addToList();
  EXPECT_EQ(list.size(), kPieces.size() + 10);

  // Renderers whose first material is the outer one, once per listed entry.
  s.pieces->planetPieces.resize(kPieces.size());
  s.pieces->outerMat = outer;
  s.pieces->meshRendererList();
  std::vector<MeshRenderer*> want;
  // Piece 2 is missing because its first material is a different one. Piece 4 is included although
  // it is hidden, since this call goes by the list and not by the active state.
  for (size_t i : {0, 1, 3, 4}) want.push_back(PieceObject(s, i).GetComponent<MeshRenderer>());
  std::vector<MeshRenderer*> got;
  for (const auto& r : s.pieces->meshRenderersWithOuterMat) got.push_back(r.get());
  EXPECT_EQ(got, want);
  s.pieces->meshRendererList();
  // The second call appends the same four renderers again, which makes eight.
  EXPECT_EQ(s.pieces->meshRenderersWithOuterMat.size(), 2 * want.size());
}

}  // namespace
}  // namespace valdrek
