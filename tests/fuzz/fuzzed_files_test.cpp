// The files the template target may stand in for, and the fleet each one is played with.
#include "fuzz/fuzzed_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/weapons/weapon_type.h"

namespace valdrek::fuzz {
namespace {

namespace fs = std::filesystem;

TEST(FuzzedFilesTest, AFileNamePointsAtTheShipLevelThatCarriesIt) {
  struct Case {
    const char* name;
    int ship;
  };
  const Case cases[] = {
      {"prefabs/ships/ship_3.json", 3},
      {"prefabs/ships/ship_11.json", 11},
      {"assets/weapons/weapon_10.json", 10},
      {"assets/curves/damage_7.json", 7},
      {"assets/curves/upgrade_ship_9.json", 9},
      {"prefabs/weapons/vulcan_projectile.json", 0},
      {"prefabs/weapons/shot_gun_muzzle.json", 3},
      // The longer weapon name wins over the one it contains.
      {"prefabs/weapons/plasma_beam.json", 7},
      {"prefabs/weapons/plasma_beam_heavy.json", 8},
      {"assets/materials/weapon_plasma_beam_heavy.json", 8},
      {"prefabs/weapons/lightning_gun_beam.json", 9},
      {"prefabs/weapons/laser_impulse_projectile.json", 11},
      // What every level uses.
      {"prefabs/fx/merge_point.json", 0},
      {"prefabs/ui/damage_text.json", 0},
      {"assets/curves/button_merge.json", 0},
      {"assets/materials/level_1_body.json", 0},
      {"assets/materials/ship.json", 0},
      // A number beyond the levels is held at the top one; a long one is no level.
      {"assets/curves/damage_99.json", kWeaponTypeCount - 1},
      {"assets/curves/damage_12345.json", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ShipOfFile(c.name), c.ship) << c.name;
}

TEST(FuzzedFilesTest, TheListHoldsTheFleetsFilesAndWhatLevelOnePlaysWith) {
  const fs::path content = VALDREK_CONTENT_DIR;
  const std::vector<FuzzedFile> files = ListFuzzedFiles(content);
  std::vector<std::string> names;
  for (const FuzzedFile& f : files) {
    names.push_back(f.name);
    EXPECT_TRUE(fs::is_regular_file(content / f.name)) << f.name;
    EXPECT_EQ(f.ship, ShipOfFile(f.name)) << f.name;
  }
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  const auto has = [&](const std::string& n) {
    return std::find(names.begin(), names.end(), n) != names.end();
  };
  for (int k = 0; k < kWeaponTypeCount; ++k) {
    EXPECT_TRUE(has("prefabs/ships/ship_" + std::to_string(k) + ".json")) << k;
    EXPECT_TRUE(has("assets/weapons/weapon_" + std::to_string(k) + ".json")) << k;
    EXPECT_TRUE(has("assets/curves/damage_" + std::to_string(k) + ".json")) << k;
  }
  for (const char* n : {"prefabs/weapons/missile.json", "prefabs/fx/merge_point.json",
                        "prefabs/ui/coin.json", "assets/curves/planet_health.json",
                        "assets/materials/level_1_body.json", "assets/materials/ship.json"})
    EXPECT_TRUE(has(n)) << n;
  // Other levels' materials and the bench scenes' are never seen by level 1's game scene.
  for (const char* n : {"assets/materials/level_2_body.json", "assets/materials/level_10_body.json",
                        "assets/materials/testbench_floor.json"})
    EXPECT_FALSE(has(n)) << n;
}

}  // namespace
}  // namespace valdrek::fuzz
