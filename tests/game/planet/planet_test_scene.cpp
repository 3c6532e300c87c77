/*
 * Builds a planet scene as JSON, loads it into a test world and hands back pointers to the parts
 * that tests use. PlanetSceneJson writes the objects, which refer to each other by path, and
 * LoadPlanetScene loads the text and looks the parts up again by type or by name. Names in the
 * objects, in the paths and in the lookups therefore have to change together.
 */
#include "tests/game/planet/planet_test_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/pool/template_pool.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/planet/do_damage.h"
#include "game/planet/planet_health.h"
#include "game/planet/planet_pieces.h"

namespace valdrek::testing {

namespace {
using nlohmann::json;

json Vec(Vector3 v) {
  return json::array({v.x, v.y, v.z});
}

json Pool(const std::string& name, const std::string& prefab) {
  return {{"name", name},
          {"components", {{{"type", "TemplatePool"}, {"fields", {{"prefab", prefab}}}}}}};
}
}  // namespace

// Mesh and collider are both of unit size, so the scale is the size in the world: {2.5, 1, 1}
// gives a box 2.5 wide.
json CubeJson(const std::string& name, int layer, Vector3 position, Vector3 euler, Vector3 scale) {
  return {
      {"name", name},
      {"layer", layer},
      {"position", Vec(position)},
      {"rotation", Vec(euler)},
      {"scale", Vec(scale)},
      {"components",
       {{{"type", "MeshFilter"}, {"fields", {{"sharedMesh", "primitive:cube"}}}},
        {{"type", "MeshRenderer"}, {"fields", {{"materials", {"assets/materials/level_1_piece"}}}}},
        {{"type", "BoxCollider"}, {"fields", {{"size", {1, 1, 1}}}}}}}};
}

json PlanetSceneJson(const json& health_fields, const json& extra_objects) {
  json pieces = json::array();
  json piece_paths = json::array();
  // Each piece and its path are added in the same pass, so index i in the planetPieces list is
  // kPieces[i]. PieceObject depends on that.
  for (const PieceLayout& p : kPieces) {
    pieces.push_back(CubeJson(p.name, 6, p.position, p.euler, p.scale));
    piece_paths.push_back(std::string("/Celestial/Pieces/") + p.name);
  }
  json health = {{"planetData", "assets/curves/planet_health"},
                 {"planetLevel", 1},
                 {"planetPieces", "/Celestial"},
                 {"nuclearExplosion", "prefabs/fx/nuclear_explosion"}};
  // A key given by the caller replaces the default and the others stay, so a planetLevel of 2
  // changes only the level. Null is skipped because update throws when its argument is not an
  // object.
  if (!health_fields.is_null()) health.update(health_fields);

  json objects = json::array();
  objects.push_back({{"name", "Canvas"},
                     {"components", {{{"type", "Canvas"}}}},
                     {"children",
                      {{{"name", "HealthText"}, {"components", {{{"type", "Text"}}}}},
                       {{"name", "HealthBar"},
                        {"components", {{{"type", "Image"}, {"fields", {{"fillAmount", 0.25}}}}}}},
                       {{"name", "UIParent"}}}}});
  // The shipManager path names an object that is appended after this one, so a path may point
  // forward in the list.
  objects.push_back({{"name", "GamePlayManager"},
                     {"components",
                      {{{"type", "GamePlayManager"},
                        {"fields",
                         {{"planetHealthBar", "/Canvas/HealthBar"},
                          {"healthText", "/Canvas/HealthText"},
                          {"shipManager", "/ShipManager"}}}}}}});
  objects.push_back({{"name", "ShipManager"},
                     {"components",
                      {{{"type", "SaveableEntity"}, {"fields", {{"id", "test-ships"}}}},
                       {{"type", "ShipManager"}}}}});
  objects.push_back(
      {{"name", "Pools"},
       {"children",
        {Pool("Debris", "prefabs/fx/debris_0"), Pool("DamageText", "prefabs/ui/damage_text")}}});
  // Density 1 makes the debris count the whole part of the diameter.
  objects.push_back({{"name", "PoolManager"},
                     {"components",
                      {{{"type", "PoolManager"},
                        {"fields",
                         {{"debrisPool", {"/Pools/Debris"}},
                          {"minDebrisDensity", 1.0},
                          {"maxDebrisDensity", 1.0},
                          {"planetDamageText", "/Pools/DamageText"},
                          {"uiParent", "/Canvas/UIParent"}}}}}}});
  objects.push_back({{"name", "WeaponUpgrades"},
                     {"components",
                      {{{"type", "WeaponUpgradeManager"},
                        {"fields",
                         {{"weaponDataLists", {{{"weaponLevel", 0}}}},
                          {"weaponData", {"assets/weapons/weapon_0"}},
                          {"damageData", {"assets/curves/damage_0"}}}}}}}});
  objects.push_back({{"name", "PlanetHealth"},
                     {"components",
                      {{{"type", "SaveableEntity"}, {"fields", {{"id", "test-planet"}}}},
                       {{"type", "PlanetHealth"}, {"fields", health}},
                       {{"type", "DoDamage"}}}}});
  // The body's collider has radius 0.5 * 8 = 4 in the world, and the centres of the listed pieces
  // lie 5 from the origin.
  objects.push_back(
      {{"name", "Celestial"},
       {"components", {{{"type", "PlanetPieces"}, {"fields", {{"planetPieces", piece_paths}}}}}},
       {"children",
        {{{"name", "Body"},
          {"layer", 8},
          {"scale", {8, 8, 8}},
          {"components", {{{"type", "SphereCollider"}, {"fields", {{"radius", 0.5}}}}}}},
         {{"name", "Pieces"}, {"children", pieces}}}}});
  objects.push_back(CubeJson("Rock", 6, kRockPosition, {0, 0, 0}, {kRockDiameter, 1, 1}));
  for (const auto& extra : extra_objects) objects.push_back(extra);
  return {{"objects", objects}};
}

PlanetScene LoadPlanetScene(TestWorld& world, const json& scene) {
  PlanetScene s;
  const bool loaded = world.LoadSceneJson("planet-test", scene.dump());
  EXPECT_TRUE(loaded);
  // A load can return true and still have logged errors, so each entry at that level fails the
  // test too.
  for (const auto& e : world.log().entries()) EXPECT_NE(e.level, LogLevel::Error) << e.message;
  // The checks above do not end the test, so after a failed load the caller gets a PlanetScene
  // whose pointers are all null.
  if (!loaded) return s;
  // These three are found by type and the rest by name, so extra_objects should not add a second
  // component of these types, nor reuse names such as Body or Rock.
  s.health = world.Find<PlanetHealth>();
  s.damage = world.Find<DoDamage>();
  s.pieces = world.Find<PlanetPieces>();
  s.body = world.FindObject("Body");
  s.rock = world.FindObject("Rock");
  if (GameObject* bar = world.FindObject("HealthBar")) s.bar = bar->GetComponent<Image>();
  if (GameObject* text = world.FindObject("HealthText")) s.text = text->GetComponent<Text>();
  if (GameObject* pool = world.FindObject("Debris")) s.debris = pool->GetComponent<TemplatePool>();
  if (GameObject* pool = world.FindObject("DamageText"))
    s.damageText = pool->GetComponent<TemplatePool>();
  EXPECT_TRUE(s.health && s.damage && s.pieces && s.body && s.rock && s.bar && s.text && s.debris &&
              s.damageText);
  return s;
}

GameObject& PieceObject(const PlanetScene& scene, size_t i) {
  Transform* t = scene.pieces->getPiece(static_cast<int>(i));
  EXPECT_NE(t, nullptr) << i;
  return t->gameObject();
}

float AngleBetween(Quaternion a, Quaternion b) {
  // The dot product of unit quaternions is the cosine of half the angle: for rotations 90 degrees
  // apart it is 0.707, whose arc cosine is 45, doubled to 90. abs lets q and -q, which are the
  // same rotation, give 0. min keeps a product that rounds above 1 from making acos return NaN.
  const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.0f * std::acos(d));
}

}  // namespace valdrek::testing
