/*
 * Drives weapon hits into HitDamage and checks what each one changes. The layer of the object hit
 * picks the effect: layer 8, the body, costs health and shows a number, layer 6, the pieces, is
 * hidden and throws debris, and the other layers tested do nothing. The carve flag is a separate
 * matter: it sends a chain of impacts through the weapon manager's surface generator into the
 * Potential field, whatever was hit. Most tests use a small planet scene and compare health, pools
 * and the list of removed pieces before and after a hit. The last hit on the body is tried in the
 * full game scene, because the win also reaches the fleet and the level.
 */
#include "game/planet/do_damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/pool/template_pool.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/economy/weapon_data.h"
#include "game/core/economy/weapon_upgrade_manager.h"
#include "game/core/feedback/pool_manager.h"
#include "game/core/level/game_play_manager.h"
#include "game/fleet/ship.h"
#include "game/fleet/ship_manager.h"
#include "game/planet/planet_health.h"
#include "game/planet/planet_pieces.h"
#include "game/planet/surface/potential.h"
#include "game/planet/surface/setup.h"
#include "tests/game/planet/planet_test_scene.h"
#include "tests/support/test_world.h"

namespace valdrek {
namespace {

using testing::kPieces;
using testing::LoadPlanetScene;
using testing::PieceObject;
using testing::PlanetScene;
using testing::PlanetSceneJson;
using testing::TestWorld;

// Far away from the planet, so debris found near a piece must have been placed by the piece and
// not by the hit.
constexpr Vector3 kFarHitPoint{100, 100, 100};
constexpr Vector3 kNormal{0, 0, -1};

// The surface generator with its field, to receive carve impacts.
nlohmann::json SurfaceJson() {
  // Both components sit on one object and point to it by path. Without a polygoniser the field
  // records impacts, which is all that the carve tests read.
  return {
      {"name", "Surface"},
      {"components",
       {{{"type", "Potential"}}, {{"type", "Setup"}, {"fields", {{"potential", "/Surface"}}}}}}};
}

// The same with its polygoniser, so that it builds a mesh.
nlohmann::json BuildingSurfaceJson() {
  // Setup also needs its link to the MarchingCubes component, and that one links back to both the
  // others.
  return {
      {"name", "Surface"},
      {"components",
       {{{"type", "Potential"}},
        {{"type", "MarchingCubes"}, {"fields", {{"setup", "/Surface"}, {"potential", "/Surface"}}}},
        {{"type", "Setup"},
         {"fields", {{"potential", "/Surface"}, {"marchingCubesScript", "/Surface"}}}}}}};
}

// Counts only objects active in the hierarchy, so debris given back to its pool and anything under
// a hidden parent is left out.
std::vector<GameObject*> ObjectsNamed(TestWorld& world, const std::string& name) {
  std::vector<GameObject*> out;
  world.engine().ForEachObject([&](GameObject& go) {
    if (go.name() == name && go.activeInHierarchy()) out.push_back(&go);
  });
  return out;
}

// Measures the renderer's box in world space, so the scale of the object counts. The object must
// have a MeshRenderer.
float LargestSide(const GameObject& object) {
  const Vector3 size = object.GetComponent<MeshRenderer>()->bounds().size();
  return std::max({size.x, size.y, size.z});
}

TEST(DoDamageTest, ABodyHitCostsTheWeaponsDamageAndShowsTheNumber) {
  TestWorld world;
  PlanetScene s = LoadPlanetScene(world);
  ASSERT_TRUE(s.health);
  world.Step();
  const LargeNumber damage = WeaponUpgradeManager::Instance->GetDamageValue(0);
  // A weapon without damage would let the health checks pass with no effect, and a weapon stronger
  // than the planet would win the level with the first hit.
  ASSERT_GT(damage, LargeNumber(0));
  const LargeNumber full = s.health->maxHealth;
  ASSERT_GT(full, damage);

  s.damage->HitDamage({0, 0, -4}, kNormal, 0, *s.body, false);
  EXPECT_EQ(s.health->currentHealth, full - damage);
  EXPECT_EQ(s.damageText->ActiveCount(), 1);
  EXPECT_EQ(s.debris->ActiveCount(), 0);
  EXPECT_TRUE(s.health->saveRemovedPieces.empty());
  EXPECT_TRUE(s.body->activeSelf());

  // The same hit again must take the damage a second time, as body hits have no memory, unlike
  // pieces, which are recorded once.
  s.damage->HitDamage({0, 0, -4}, kNormal, 0, *s.body, false);
  EXPECT_EQ(s.health->currentHealth, full - damage - damage);
  EXPECT_EQ(s.damageText->ActiveCount(), 2);
}

// Looks at direct children only and gives null when none has the name.
Transform* ChildNamed(Transform& parent, const std::string& name) {
  for (Transform* c : parent.children())
    if (c->gameObject().name() == name) return c;
  return nullptr;
}

TEST(DoDamageTest, ABodyHitThatTakesTheLastHealthWinsTheLevel) {
  TestWorld world;
  ASSERT_TRUE(world.LoadScene("game"));
  world.Step();
  PlanetHealth* health = PlanetHealth::Instance.get();
  ASSERT_NE(health, nullptr);
  DoDamage* intake = health->GetComponent<DoDamage>();
  ASSERT_NE(intake, nullptr);
  PlanetPieces& pieces = *health->planetPieces;
  Transform* body = ChildNamed(pieces.transform(), "Planet");
  ASSERT_NE(body, nullptr);
  // The hit is sorted by layer, so a body on another layer would take no damage and the rest of
  // this test would say nothing.
  ASSERT_EQ(body->gameObject().layer(), 8);

  GamePlayManager& gpm = *GamePlayManager::Instance;
  // A cast to a reference throws when the object is of another type, so the test ends here instead
  // of working with a null fleet.
  auto& fleet = dynamic_cast<ShipManager&>(*gpm.shipManager);
  std::vector<GameObject*> ships;
  for (int index : {2, 5}) {
    GameObject& ship = world.engine().CreateGameObject("Ship " + std::to_string(index));
    // These ships are built by hand and put into the roster directly. The win has to hide what the
    // roster lists, not only ships that came through a launch.
    ship.AddComponent<Ship>().shipIndex = index;
    fleet.addShipToList(ship.transform());
    ships.push_back(&ship);
  }
  ASSERT_EQ(fleet.SavedShips, (std::vector<int>{2, 5}));

  TemplatePool& texts = *PoolManager::Instance->planetDamageText;
  // The full scene may already show texts, so the checks count from this number and not from zero.
  const int texts_before = texts.ActiveCount();
  const LargeNumber damage = WeaponUpgradeManager::Instance->GetDamageValue(0);
  ASSERT_GT(damage, LargeNumber(0));
  // Leaves exactly one hit of health, so the subtraction ends at zero. The bar and the text are
  // not touched here and have to be brought up to date by the hit.
  health->currentHealth = damage;

  intake->HitDamage({0, 0, -9}, kNormal, 0, body->gameObject(), false);
  EXPECT_TRUE(health->hasWon);
  EXPECT_TRUE(health->currentHealth.IsZero());
  EXPECT_FLOAT_EQ(health->progressBar->fillAmount, 0.0f);
  EXPECT_EQ(health->healthText->text, "0.00");
  EXPECT_FALSE(pieces.gameObject().activeSelf());
  EXPECT_TRUE(gpm.hasWonLevel);
  for (GameObject* ship : ships) EXPECT_FALSE(ship->activeSelf()) << ship->name();
  EXPECT_TRUE(fleet.SavedShips.empty());
  EXPECT_EQ(texts.ActiveCount(), texts_before + 1);
  auto explosions = ObjectsNamed(world, "nuclear_explosion");
  ASSERT_EQ(explosions.size(), 1u);
  // The planet's pieces object is switched off by the win, and an explosion placed under it would
  // vanish with it. It therefore stands without a parent.
  EXPECT_EQ(explosions[0]->transform().parent(), nullptr);
  EXPECT_EQ(explosions[0]->transform().position(), math::kZero);
  EXPECT_EQ(explosions[0]->transform().rotation(), math::Identity());

  // A further hit in the same frame shows its number and changes nothing else.
  intake->HitDamage({0, 0, -9}, kNormal, 0, body->gameObject(), false);
  EXPECT_EQ(texts.ActiveCount(), texts_before + 2);
  EXPECT_TRUE(health->currentHealth.IsZero());
  EXPECT_EQ(health->healthText->text, "0.00");
  // A second explosion would mean that the win had run twice.
  EXPECT_EQ(ObjectsNamed(world, "nuclear_explosion").size(), 1u);
}

TEST(DoDamageTest, APieceIsRecordedOnceButThrowsDebrisAtEveryHit) {
  TestWorld world;
  PlanetScene s = LoadPlanetScene(world);
  ASSERT_TRUE(s.health);
  world.Step();
  GameObject& piece = PieceObject(s, 1);
  const Vector3 where = piece.transform().position();
  // The number of debris objects is the diameter rounded down, so 2.7 would give 2. It must be
  // above zero here, or the debris check would prove nothing.
  const int per_hit = static_cast<int>(std::floor(kPieces[1].diameter));
  ASSERT_GT(per_hit, 0);
  // After the first hit the piece is already hidden and recorded. The later hits still throw
  // debris, so the count grows by per_hit each time while the record stays {1}.
  for (int hit = 1; hit <= 3; ++hit) {
    s.damage->HitDamage(kFarHitPoint, kNormal, 0, piece, false);
    EXPECT_EQ(s.health->saveRemovedPieces, std::vector<int>{1}) << hit;
    EXPECT_EQ(s.debris->ActiveCount(), per_hit * hit) << hit;
  }
  EXPECT_FALSE(piece.activeSelf());
  // A removed piece is kept and only hidden, and it now belongs to the planet's pieces object.
  EXPECT_EQ(piece.transform().parent(), &s.pieces->transform());
  // Moved under the planet without changing its world placement.
  EXPECT_NEAR(math::Distance(piece.transform().position(), where), 0.0f, 1e-5f);
  // Pieces cost no health and show no number.
  EXPECT_EQ(s.health->currentHealth, s.health->maxHealth);
  EXPECT_EQ(s.damageText->ActiveCount(), 0);
}

TEST(DoDamageTest, DebrisCountFollowsTheLargestSideOfThePiecesWorldBox) {
  TestWorld world;
  PlanetScene s = LoadPlanetScene(world);
  ASSERT_TRUE(s.health);
  world.Step();
  std::vector<int> expected_record;
  for (size_t i = 0; i < kPieces.size(); ++i) {
    GameObject& piece = PieceObject(s, i);
    // Ties the table to the scene: the expected counts come from the diameters, while the code
    // under test measures the box.
    ASSERT_NEAR(LargestSide(piece), kPieces[i].diameter, 1e-4f) << kPieces[i].name;
    const Vector3 centre = piece.transform().position();
    const int before = s.debris->ActiveCount();
    s.damage->HitDamage(kFarHitPoint, kNormal, 0, piece, false);
    // Rounds down as the code does, so a piece less than 1 across throws nothing.
    const int expected = static_cast<int>(std::floor(kPieces[i].diameter));
    EXPECT_EQ(s.debris->ActiveCount() - before, expected) << kPieces[i].name;
    // Debris comes from around the piece itself, not from the hit point.
    for (GameObject* d : ObjectsNamed(world, "debris_0"))
      EXPECT_LE(math::Distance(d->transform().position(), centre), kPieces[i].diameter / 2 + 1e-4f)
          << kPieces[i].name;
    // Puts the debris back before the next piece. Otherwise the distance check for that piece
    // would also find the debris of the one before.
    for (GameObject* d : ObjectsNamed(world, "debris_0")) TemplatePool::Despawn(*d);
    expected_record.push_back(static_cast<int>(i));
  }
  // The record keeps the order of the hits, which here is the order of the table.
  EXPECT_EQ(s.health->saveRemovedPieces, expected_record);
}

TEST(DoDamageTest, AnUnlistedObjectOnThePieceLayerIsHiddenAndMovedButNotRecorded) {
  TestWorld world;
  PlanetScene s =
      LoadPlanetScene(world, PlanetSceneJson({}, nlohmann::json::array({SurfaceJson()})));
  ASSERT_TRUE(s.health);
  world.Step();
  // -1 means that the object is not in the list of pieces. Such an index must not get into the
  // saved record, as no piece could be found for it later.
  ASSERT_EQ(s.pieces->getPieceIndex(s.rock->transform()), -1);
  s.damage->HitDamage(kFarHitPoint, kNormal, 0, *s.rock, false);
  EXPECT_FALSE(s.rock->activeSelf());
  EXPECT_EQ(s.rock->transform().parent(), &s.pieces->transform());
  // Debris depends on the size of the object and not on its being listed.
  EXPECT_EQ(s.debris->ActiveCount(), static_cast<int>(std::floor(testing::kRockDiameter)));
  EXPECT_TRUE(s.health->saveRemovedPieces.empty());

  // The generated surface is such an object too.
  GameObject* surface = world.FindObject("Marching Cubes Mesh");
  ASSERT_NE(surface, nullptr);
  // The surface mesh has the layer of the pieces, and for that reason a hit without the carve flag
  // hides it like a loose rock.
  ASSERT_EQ(surface->layer(), 6);
  s.damage->HitDamage(kFarHitPoint, kNormal, 0, *surface, false);
  EXPECT_FALSE(surface->activeSelf());
  EXPECT_EQ(surface->transform().parent(), &s.pieces->transform());
  EXPECT_TRUE(s.health->saveRemovedPieces.empty());
}

TEST(DoDamageTest, HitsOnOtherLayersHaveNoEffectWithoutTheCarveFlag) {
  TestWorld world;
  PlanetScene s = LoadPlanetScene(
      world, PlanetSceneJson({}, nlohmann::json::array(
                                     {SurfaceJson(), testing::CubeJson("Moon", 0, {0, 20, 0},
                                                                       {0, 0, 0}, {3, 3, 3})})));
  ASSERT_TRUE(s.health);
  world.Step();
  GameObject* moon = world.FindObject("Moon");
  ASSERT_NE(moon, nullptr);
  Potential* field = world.Find<Potential>();
  ASSERT_NE(field, nullptr);
  // Takes the neighbours of layers 6 and 8 and both ends of the 32-layer range, so a test that is
  // off by one or a wrong mask would show.
  for (int layer : {0, 1, 5, 7, 9, 31}) {
    moon->set_layer(layer);
    // The point lies on the underside of the cube: its centre is at height 20 and its side is 3,
    // so the face is at 18.5.
    s.damage->HitDamage({0, 18.5f, 0}, {0, -1, 0}, 0, *moon, false);
    EXPECT_TRUE(moon->activeSelf()) << layer;
    EXPECT_EQ(moon->transform().parent(), nullptr) << layer;
    EXPECT_EQ(s.health->currentHealth, s.health->maxHealth) << layer;
    EXPECT_TRUE(s.health->saveRemovedPieces.empty()) << layer;
    EXPECT_EQ(s.debris->ActiveCount(), 0) << layer;
    EXPECT_EQ(s.damageText->ActiveCount(), 0) << layer;
    EXPECT_TRUE(field->impacts.empty()) << layer;
  }
  // With the carve flag the surface is carved, and still nothing else happens.
  moon->set_layer(0);
  s.damage->HitDamage({0, 18.5f, 0}, {0, -1, 0}, 0, *moon, true);
  // The moon is not part of the surface, yet the surface is carved: the flag decides this, not the
  // layer.
  EXPECT_FALSE(field->impacts.empty());
  EXPECT_EQ(s.health->currentHealth, s.health->maxHealth);
  EXPECT_EQ(s.debris->ActiveCount(), 0);
  EXPECT_EQ(s.damageText->ActiveCount(), 0);
  EXPECT_TRUE(moon->activeSelf());
}

TEST(DoDamageTest, TheCarveChainAddsOneImpactPerRadiusAlongTheDirection) {
  struct Case {
    float radius;
    float depth;
    Vector3 direction;
    // Factors applied to the direction, in the order in which the impacts are added. An empty list
    // means no carving.
    std::vector<float> offsets;
  };
  // The offsets run from 0 in steps of the radius r up to max(2D - r, 0), where D is the depth.
  // For r 1 and D 3 the bound is 5, which gives 0 to 5. In the last row neighbouring floats near
  // 2e5 are about 0.016 apart, so adding 0.001 there changes nothing and the sum could not reach
  // its bound. Only the hit point is carved then.
  const Case cases[] = {
      {2, 1, {0, 0, 1}, {0}},                    // max(2 - 2, 0) = 0: the hit point only
      {1, 3, {0, 0, 1}, {0, 1, 2, 3, 4, 5}},     // six impacts
      {1, 3, {0, 2, 0}, {0, 1, 2, 3, 4, 5}},     // the direction's length scales the spacing
      {0.5f, 1, {1, 0, 0}, {0, 0.5f, 1, 1.5f}},  // bound 1.5 reached exactly
      {0.25f, 0.1f, {1, 0, 0}, {0}},             // 2D below r: the bound is 0
      {0, 3, {0, 0, 1}, {}},                     // a radius of 0 or less carves nothing
      {-1, 3, {0, 0, 1}, {}},
      {0.001f, 1e5f, {0, 0, 1}, {0}},  // too small to step along 2e5 in single precision
  };
  // Declared before the world so that it is destroyed after it, because the weapon manager is
  // given its address.
  WeaponData weapon;
  TestWorld world;
  PlanetScene s =
      LoadPlanetScene(world, PlanetSceneJson({}, nlohmann::json::array({SurfaceJson()})));
  ASSERT_TRUE(s.health);
  world.Step(30);  // the impacts carry a game time that is not 0
  WeaponUpgradeManager& weapons = *WeaponUpgradeManager::Instance;
  Potential* field = world.Find<Potential>();
  ASSERT_NE(field, nullptr);
  // The carve reaches the field through this link. Without it the impact lists would stay empty
  // for a reason that has nothing to do with the radius.
  ASSERT_EQ(weapons.MeshGenerator.get(), world.Find<valdrek::Setup>());
  weapons.weaponData[0] = &weapon;
  const Vector3 hit{1, 2, -3};
  for (const Case& c : cases) {
    // The first two values are the radius and the depth. They are read again at each hit, so
    // changing them in place is enough.
    weapon.weaponDamages = {c.radius, c.depth, 0, 0};
    // The field gathers impacts over all hits, so the list is emptied to count those of this case
    // alone.
    field->impacts.clear();
    s.damage->HitDamage(hit, c.direction, 0, *s.body, true);
    // The parameters are stored even for a radius that carves nothing, so these checks stand
    // before the one on the number of impacts.
    EXPECT_FLOAT_EQ(s.damage->weaponDamageRange(), c.radius);
    EXPECT_FLOAT_EQ(s.damage->weaponDepthRange(), c.depth);
    EXPECT_EQ(s.damage->ImpactDirection(), c.direction);
    EXPECT_EQ(s.damage->HitPoint(), hit);
    ASSERT_EQ(field->impacts.size(), c.offsets.size()) << "r " << c.radius << " D " << c.depth;
    for (size_t i = 0; i < c.offsets.size(); ++i) {
      const Impact& impact = field->impacts[i];
      // The direction is used as given and not normalised: {0, 2, 0} puts neighbouring impacts 2
      // apart although the radius is 1.
      const Vector3 want = hit + c.direction * c.offsets[i];
      EXPECT_NEAR(math::Distance(impact.impactPosition, want), 0.0f, 1e-5f)
          << "r " << c.radius << " #" << i;
      EXPECT_FLOAT_EQ(impact.impactPower, c.radius);
      EXPECT_FLOAT_EQ(impact.timeOfImpact, Time::time());
    }
  }
  EXPECT_GT(Time::time(), 0.0f);
}

TEST(DoDamageTest, ACarveOfNoReachLeavesTheRebuiltSurfaceFreeOfNaN) {
  WeaponData weapon;
  TestWorld world;
  PlanetScene s =
      LoadPlanetScene(world, PlanetSceneJson({}, nlohmann::json::array({BuildingSurfaceJson()})));
  ASSERT_TRUE(s.health);
  world.Step(30);
  WeaponUpgradeManager& weapons = *WeaponUpgradeManager::Instance;
  weapons.weaponData[0] = &weapon;
  valdrek::Setup* surface = world.Find<valdrek::Setup>();
  ASSERT_NE(surface, nullptr);
  // Holding the old mesh keeps it alive for the comparison below. It also keeps its address from
  // being used again, so a different pointer later proves that a new mesh was built.
  const std::shared_ptr<Mesh> untouched = surface->_meshFilter->sharedMesh;
  ASSERT_NE(untouched, nullptr);
  ASSERT_GT(untouched->vertexCount(), 0);
  // (1, 1, 1) is a sample of the default grid: an impact of power 0 there would make it 0/0.
  for (const float radius : {0.0f, -1.0f}) {
    // A depth of 3 would give a long chain, so only the radius can be what stops the carve.
    weapon.weaponDamages = {radius, 3, 0, 0};
    s.damage->HitDamage({1, 1, 1}, kNormal, 0, *s.body, true);
  }
  EXPECT_TRUE(world.Find<Potential>()->impacts.empty());
  // And straight into the generator: the field skips the powerless impacts.
  surface->AddImpact(Impact({1, 1, 1}, 0, Time::time()));
  surface->AddImpact(Impact({2, 1, 1}, -2, Time::time()));
  // The surface is rebuilt in the next frame and not inside AddImpact.
  world.Step();
  const std::shared_ptr<Mesh> mesh = surface->_meshFilter->sharedMesh;
  ASSERT_NE(mesh, nullptr);
  ASSERT_NE(mesh, untouched);
  // The loop reads both meshes with one index, so different sizes have to end the test here.
  ASSERT_EQ(mesh->vertexCount(), untouched->vertexCount());
  const auto nan = [](Vector3 v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); };
  for (int v = 0; v < mesh->vertexCount(); ++v) {
    const size_t i = static_cast<size_t>(v);
    EXPECT_FALSE(nan(mesh->vertices()[i])) << v;
    EXPECT_FALSE(nan(mesh->normals()[i])) << v;
    EXPECT_FALSE(std::isnan(mesh->uv()[i].x) || std::isnan(mesh->uv()[i].y)) << v;
    // Exact equality is meant: a powerless impact must not shift a vertex or change a colour even
    // slightly.
    EXPECT_EQ(mesh->vertices()[i], untouched->vertices()[i]) << v;
    EXPECT_EQ(mesh->colors()[i], untouched->colors()[i]) << v;
  }
}

TEST(DoDamageTest, ACarveWithoutASurfaceGeneratorStillKeepsItsParameters) {
  TestWorld world;
  PlanetScene s = LoadPlanetScene(world);
  ASSERT_TRUE(s.health);
  world.Step();
  // Makes sure that this scene has no generator, as the test is about the carve call that finds
  // none.
  ASSERT_FALSE(WeaponUpgradeManager::Instance->MeshGenerator);
  s.damage->HitDamage({0, 0, -4}, kNormal, 0, *s.body, true);
  // The values of the weapon are stored whether or not there is a surface to carve.
  EXPECT_FLOAT_EQ(s.damage->weaponDamageRange(), WeaponUpgradeManager::Instance->GetRadius(0));
  EXPECT_FLOAT_EQ(s.damage->weaponDepthRange(), WeaponUpgradeManager::Instance->GetDepth(0));
  EXPECT_EQ(s.damage->HitPoint(), Vector3(0, 0, -4));
  // The body hit itself still counts.
  EXPECT_LT(s.health->currentHealth, s.health->maxHealth);
}

}  // namespace
}  // namespace valdrek
