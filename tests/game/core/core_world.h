#pragma once
// Fixtures shared by the game-core tests: a content folder of their own (empty build list,
// plain level templates, curve assets) with TestWorlds over it, a probe component that
// counts its wakes and pool notices, and log readers.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/log/log.h"
#include "tests/support/test_world.h"

namespace valdrek::gamecore_test {

// Counts what happens to the objects it rides on. Registered as "CoreTestProbe".
class CoreProbe : public Component {
 public:
  // Wakes of every probe since the last Reset(): one per scene load of a scene holding one.
  static int& Awakes();
  static void Reset() { Awakes() = 0; }

  int spawns = 0;
  int despawns = 0;
  std::vector<std::string>* journal = nullptr;

  void Awake() override { ++Awakes(); }
  void OnSpawn() override { ++spawns; }
  void OnDespawn() override;
};

// Registers the engine, pool and game types and CoreProbe.
void RegisterCoreTestTypes();

class CoreContent {
 public:
  // Writes an empty build list.
  CoreContent();

  const std::filesystem::path& root() const { return dir_.path(); }
  void Write(const std::string& relative, const std::string& text) const;
  // Level templates "Levels/Level 1" .. "Levels/Level <count>", each a plain object named
  // like its file, except the numbers in `missing`.
  void WriteLevels(int count, const std::set<int>& missing = {}) const;
  // An XPData asset at assets/<name>.json.
  void WriteCurve(const std::string& name, double addition, double power, double division,
                  double start_value, int starting_level = 0) const;
  // A WeaponData asset at assets/<name>.json.
  void WriteWeapon(const std::string& name, float radius, float depth, float add_radius,
                   float add_depth) const;

  // A world over this folder (the options' content_dir is replaced).
  std::unique_ptr<testing::TestWorld> MakeWorld(testing::TestWorldOptions options = {}) const;

 private:
  testing::TempDir dir_;
};

// The wallet, the weapon progression and a pool manager with the number and icon pools, as
// the game scene has them. Two weapon indices: 0 at level 0 (income 100 a payment, the
// default damage curve) and 1 at level 3 (income 201.5, damage 101.5); see
// WriteEconomyContent.
struct EconomyOptions {
  int power_level = 1;
  float reward = 0;
  bool reward_active = false;
  float diamond_chance = 0.01f;
  bool with_weapons = true;
  bool with_pools = true;
};
std::string EconomyScene(const EconomyOptions& options);
// The curves, weapon assets and pooled templates that EconomyScene names.
void WriteEconomyContent(const CoreContent& content);

std::vector<std::string> Lines(const Log& log, LogLevel level);
// Entries at `level` equal to `message`.
int CountExact(const Log& log, LogLevel level, const std::string& message);
std::string Joined(const std::vector<std::string>& lines);

}  // namespace valdrek::gamecore_test
