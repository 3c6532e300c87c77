/*
 * Checks TestDamageRadius, which probes for a surface every frame and carves a chain of impacts
 * into it on fire(). The level and the weapon data give a radius and a depth; the impacts then run
 * from the hit point along the surface normal, one radius apart, up to 2 x depth - radius. fire()
 * depends on the probe's latest result, so the tests change the wall or the layers and let a frame
 * pass before they fire. The impacts are read from the Potential of the bench scene.
 */
#include "game/testbench/test_damage_radius.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/core/economy/weapon_data.h"
#include "game/planet/surface/potential.h"
#include "tests/game/testbench/bench_scene.h"

namespace valdrek {
namespace {

using nlohmann::json;
using testing::BenchSceneJson;
using testing::Errors;
using testing::LoadBenchScene;
using testing::TestWorld;

// A probe at (0, 0, -5) looking along +Z at the wall, on the wall's layer.
json ProbeJson(int layer_mask = 1 << 6) {
  return {{"name", "Probe"},
          {"position", {0, 0, -5}},
          {"components",
           {{{"type", "TestDamageRadius"},
             {"fields",
              {{"layerMask", layer_mask}, {"rayLength", 20}, {"meshGenerator", "/Surface"}}}}}}};
}

// Radius 0.5 + 0.25 per level and depth 1 + 0.5 per level (levels 0 and 1 alike).
WeaponData MakeWeapon() {
  WeaponData data;
  // In order: base radius, base depth, radius per level, depth per level.
  data.weaponDamages = {0.5f, 1.0f, 0.25f, 0.5f};
  return data;
}

struct Probe {
  TestDamageRadius* bench = nullptr;
  Potential* potential = nullptr;
  GameObject* wall = nullptr;
};

// The component is handed the address of the caller's weapon, so that object must stay alive for
// as long as the test fires. The default mask matches the wall's layer.
Probe LoadProbe(TestWorld& world, WeaponData& weapon, int layer_mask = 1 << 6) {
  auto s = LoadBenchScene(world, BenchSceneJson({ProbeJson(layer_mask)}));
  Probe p;
  p.bench = world.Find<TestDamageRadius>();
  p.potential = s.potential;
  p.wall = s.wall;
  if (p.bench != nullptr) p.bench->weaponData = &weapon;
  return p;
}

TEST(TestDamageRadiusTest, TheProbeFindsTheSurfaceEveryFrameAndKeepsTheLastHitOnAMiss) {
  TestWorld world;
  WeaponData weapon = MakeWeapon();
  Probe p = LoadProbe(world, weapon);
  ASSERT_NE(p.bench, nullptr);
  EXPECT_TRUE(p.bench->isHit);
  EXPECT_EQ(p.bench->hitPos, Vector3(0, 0, testing::kWallFront));
  EXPECT_EQ(p.bench->hitDir, Vector3(0, 0, -1));

  p.wall->SetActive(false);
  world.Step();
  // Only isHit tells a fresh hit from an old one: hitPos and hitDir still hold the values of the
  // last frame that hit.
  EXPECT_FALSE(p.bench->isHit);
  EXPECT_EQ(p.bench->hitPos, Vector3(0, 0, testing::kWallFront));
  EXPECT_EQ(p.bench->hitDir, Vector3(0, 0, -1));
}

TEST(TestDamageRadiusTest, TheProbeSeesOnlyItsLayers) {
  TestWorld world;
  WeaponData weapon = MakeWeapon();
  Probe p = LoadProbe(world, weapon, 1 << 8);
  EXPECT_FALSE(p.bench->isHit);
  p.bench->fire();
  EXPECT_TRUE(p.potential->impacts.empty());
}

TEST(TestDamageRadiusTest, FireCarvesAlongTheSurfaceNormalWithTheWeaponsRadiusAndDepth) {
  TestWorld world;
  WeaponData weapon = MakeWeapon();
  Probe p = LoadProbe(world, weapon);
  // Level 1: radius 0.75, depth 1.5; the chain reaches 2 x 1.5 - 0.75 = 2.25: four impacts.
  p.bench->weaponLevel = 1;
  p.bench->fire();
  EXPECT_FLOAT_EQ(p.bench->weaponDamageRange, 0.75f);
  EXPECT_FLOAT_EQ(p.bench->weaponDepthRange, 1.5f);
  // The offsets are 0, 0.75, 1.5 and 2.25; the end of the chain is included.
  ASSERT_EQ(p.potential->impacts.size(), 4u);
  float offset = 0;
  for (const Impact& impact : p.potential->impacts) {
    EXPECT_EQ(impact.impactPosition,
              Vector3(0, 0, testing::kWallFront) + Vector3(0, 0, -1) * offset);
    EXPECT_EQ(impact.impactPower, 0.75f);
    offset += 0.75f;
  }
}

TEST(TestDamageRadiusTest, LevelsZeroAndOneCarveAlikeAndAddLevelRaisesTheLevel) {
  TestWorld world;
  WeaponData weapon = MakeWeapon();
  Probe p = LoadProbe(world, weapon);
  p.bench->fire();  // level 0
  // A copy, because the list is cleared before the next shot.
  const std::vector<Impact> level0 = p.potential->impacts;
  p.potential->impacts.clear();
  p.bench->addLevel();
  EXPECT_EQ(p.bench->weaponLevel, 1);
  p.bench->fire();
  EXPECT_EQ(p.potential->impacts, level0);

  p.bench->addLevel();  // level 2: radius 1, depth 2: the chain reaches 3, four impacts
  p.potential->impacts.clear();
  p.bench->fire();
  EXPECT_FLOAT_EQ(p.bench->weaponDamageRange, 1.0f);
  // 2 x 2 - 1 = 3, so the offsets are 0, 1, 2 and 3.
  EXPECT_EQ(p.potential->impacts.size(), 4u);
}

TEST(TestDamageRadiusTest, FireWithoutAProbeHitDoesNothing) {
  TestWorld world;
  WeaponData weapon = MakeWeapon();
  Probe p = LoadProbe(world, weapon);
  p.wall->SetActive(false);
  world.Step();
  p.bench->fire();
  EXPECT_TRUE(p.potential->impacts.empty());
  // Still 0, so fire() gives up before it works out the weapon's range, even though the position
  // of the old hit is at hand.
  EXPECT_FLOAT_EQ(p.bench->weaponDamageRange, 0);
}

TEST(TestDamageRadiusTest, AWeaponWithoutReachAddsNoImpact) {
  TestWorld world;
  // The radius is also the spacing of the chain, so a radius of 0 must end in no impacts rather
  // than in steps that get nowhere. It isn't an error either.
  WeaponData weapon;  // radius 0 at every level
  Probe p = LoadProbe(world, weapon);
  p.bench->fire();
  EXPECT_TRUE(p.potential->impacts.empty());
  EXPECT_TRUE(Errors(world).empty());
}

TEST(TestDamageRadiusTest, WithoutAWeaponAssetOneErrorLineAndNoCarving) {
  TestWorld world;
  WeaponData weapon = MakeWeapon();
  Probe p = LoadProbe(world, weapon);
  // The probe still hits the wall, so the missing asset is the only thing that stops the carving.
  p.bench->weaponData.reset();
  p.bench->fire();
  p.bench->fire();
  EXPECT_TRUE(p.potential->impacts.empty());
  EXPECT_EQ(Errors(world),
            std::vector<std::string>{"TestDamageRadius on 'Probe': no weaponData; no carving"});
}

}  // namespace
}  // namespace valdrek
