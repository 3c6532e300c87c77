/*
 * Builds content folders, scenes and worlds for tests of the game's core code, and offers helpers
 * for reading their logs. CoreContent writes JSON files below its root, and MakeWorld registers
 * the component types and opens a TestWorld on that folder. WriteEconomyContent and EconomyScene
 * belong together: the scene text refers by path to the assets and prefabs that the former writes,
 * so names must change in both. The probe counts despawns and can note them in a shared journal.
 */
#include "tests/game/core/core_world.h"

#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/content/registration.h"
#include "engine/pool/register_pool_types.h"
#include "engine/register_engine_types.h"
#include "game/register_game_types.h"

namespace valdrek::gamecore_test {

// Returns a reference to one counter shared by the whole process, so callers can reset it. It
// keeps its value from one test to the next, and a test that expects an absolute count has to set
// it first.
int& CoreProbe::Awakes() {
  static int awakes = 0;
  return awakes;
}

void CoreProbe::OnDespawn() {
  ++despawns;
  // The journal is optional; several probes can share one to show the order in which their objects
  // despawned.
  if (journal != nullptr) journal->push_back("despawn " + gameObject().name());
}

void RegisterCoreTestTypes() {
  RegisterEngineTypes();
  RegisterPoolTypes();
  RegisterGameTypes();
  // The static initialiser runs once, however many worlds are made, so the probe's type name is
  // registered a single time. The three calls above run on each call.
  static const bool done = [] {
    RegisterComponent<CoreProbe>("CoreTestProbe");
    return true;
  }();
  (void)done;
}

CoreContent::CoreContent() {
  Write("build.json", R"({"scenes": []})");
}

// The path must be relative: joining an absolute one would discard root() and write elsewhere. An
// existing file is replaced, and binary mode keeps line endings as given. The temporary stream
// closes at the end of its statement, so the text is written out before the function returns.
void CoreContent::Write(const std::string& relative, const std::string& text) const {
  const std::filesystem::path file = root() / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Numbers start at 1, and those in missing leave gaps: count 5 with {3} writes levels 1, 2, 4 and
// 5. A skipped level's file is not deleted if an earlier call wrote it.
void CoreContent::WriteLevels(int count, const std::set<int>& missing) const {
  for (int n = 1; n <= count; ++n) {
    if (missing.count(n) != 0) continue;
    const nlohmann::json doc = {{"object", {{"name", "Level " + std::to_string(n)}}}};
    Write("resources/Levels/Level " + std::to_string(n) + ".json", doc.dump());
  }
}

void CoreContent::WriteCurve(const std::string& name, double addition, double power,
                             double division, double start_value, int starting_level) const {
  const nlohmann::json doc = {{"type", "XPData"},
                              {"fields",
                               {{"additionMultiplier", addition},
                                {"powerMultiplier", power},
                                {"divisionMultiplier", division},
                                {"startValue", start_value},
                                {"startingLevel", starting_level}}}};
  Write("assets/" + name + ".json", doc.dump());
}

void CoreContent::WriteWeapon(const std::string& name, float radius, float depth, float add_radius,
                              float add_depth) const {
  // The key ToAdd_depth has a lower-case d, unlike Damage_Depth. JSON keys are case-sensitive, so
  // the spelling here has to stay in step with the field's registered name.
  const nlohmann::json doc = {{"type", "WeaponData"},
                              {"fields",
                               {{"weaponName", name},
                                {"weaponDamages",
                                 {{"Damage_Radius", radius},
                                  {"Damage_Depth", depth},
                                  {"ToAdd_Radius", add_radius},
                                  {"ToAdd_depth", add_depth}}}}}};
  Write("assets/" + name + ".json", doc.dump());
}

// Takes the options by value and overwrites their content_dir, so a folder set by the caller is
// ignored. Types are registered before the world is built.
std::unique_ptr<testing::TestWorld> CoreContent::MakeWorld(
    testing::TestWorldOptions options) const {
  RegisterCoreTestTypes();
  options.content_dir = root();
  return std::make_unique<testing::TestWorld>(options);
}

// Curves and weapons are paired by index: weapon_0 goes with damage_0 and income_0. The two sets
// use different numbers, so a lookup with the wrong index gives a different result.
void WriteEconomyContent(const CoreContent& content) {
  content.WriteCurve("damage_0", 300, 20, 7, 0);
  content.WriteCurve("damage_1", 0, 20, 7, 400);
  content.WriteCurve("income_0", 0, 20, 7, 400);
  content.WriteCurve("income_1", 0, 20, 7, 800);
  content.WriteWeapon("weapon_0", 0.5f, 1.0f, 0.05f, 0.1f);
  content.WriteWeapon("weapon_1", 0.6f, 1.2f, 0.05f, 0.1f);
  for (const char* kind : {"damage_text", "income_text"}) {
    // The kind serves as file name, object name and reference path: "/damage_text" points the
    // component at the prefab's own root object, so the name and the path must agree.
    const nlohmann::json doc = {
        {"object",
         {{"name", kind},
          {"components",
           {{{"type", "Text"}, {"fields", {{"text", ""}, {"color", "#ffd54a00"}}}},
            {{"type", "UI_DamageTextWorld"}, {"fields", {{"text", std::string("/") + kind}}}}}}}}};
    content.Write(std::string("prefabs/") + kind + ".json", doc.dump());
  }
  for (const char* kind : {"coin", "diamond"}) {
    const nlohmann::json doc = {{"object",
                                 {{"name", kind},
                                  {"components",
                                   {{{"type", "Image"}, {"fields", {{"size", {64, 64}}}}},
                                    {{"type", "UI_JumpToTarget"}}}}}}};
    content.Write(std::string("prefabs/") + kind + ".json", doc.dump());
  }
}

std::string EconomyScene(const EconomyOptions& o) {
  using nlohmann::json;
  // nlohmann::json reads a braced list as an object when each element is a pair starting with a
  // string, and otherwise as an array. The extra pair of braces around a lone component keeps
  // "components" a list; without it the component's fields would become the value itself.
  json objects = json::array();
  objects.push_back({{"name", "Canvas"},
                     {"children",
                      {{{"name", "MultiplierText"},
                        {"components", {{{"type", "Text"}, {"fields", {{"text", "?"}}}}}}},
                       {{"name", "UIParent"}},
                       {{"name", "CoinTarget"}, {"position", {120, 1840, 0}}},
                       {{"name", "DiamondTarget"}, {"position", {760, 1840, 0}}}}}});
  objects.push_back({{"name", "Wallet"},
                     {"components",
                      {{{"type", "SaveableEntity"}, {"fields", {{"id", "wallet"}}}},
                       {{"type", "CurrencyData"},
                        {"fields",
                         {{"CoinMultiplier_Reward", o.reward},
                          {"CoinMultiplier_Reward_Active", o.reward_active}}}}}}});
  // The level, weapon, damage and income lists run in parallel with two entries each, so a third
  // weapon needs an entry in all four. The second starts at level 3 to tell it apart from the
  // first.
  if (o.with_weapons)
    objects.push_back({{"name", "Weapons"},
                       {"components",
                        {{{"type", "SaveableEntity"}, {"fields", {{"id", "weapons"}}}},
                         {{"type", "WeaponUpgradeManager"},
                          {"fields",
                           {{"weaponDataLists", {{{"weaponLevel", 0}}, {{"weaponLevel", 3}}}},
                            {"weaponData", {"assets/weapon_0", "assets/weapon_1"}},
                            {"damageData", {"assets/damage_0", "assets/damage_1"}},
                            {"incomeData", {"assets/income_0", "assets/income_1"}},
                            {"GlobalDamageMultiplierLevel", o.power_level},
                            {"damageMultiplierText", "/Canvas/MultiplierText"},
                            {"diamondChance", o.diamond_chance}}}}}}});
  if (o.with_pools) {
    // The manager refers to objects under "/Pools" that are added further down; one condition
    // covers both, so it is not left pointing at absent pools.
    objects.push_back({{"name", "PoolManager"},
                       {"components",
                        {{{"type", "PoolManager"},
                          {"fields",
                           {{"uiParent", "/Canvas/UIParent"},
                            {"coinTarget", "/Canvas/CoinTarget"},
                            {"diamondTarget", "/Canvas/DiamondTarget"},
                            {"planetDamageText", "/Pools/DamageText"},
                            {"incomeText", "/Pools/IncomeText"},
                            {"diamond", "/Pools/Diamond"},
                            {"coin", "/Pools/Coin"}}}}}}});
    json pools = json::array();
    // Each name must match the last part of a "/Pools/..." path above, and each prefab a file from
    // WriteEconomyContent.
    for (const auto& [name, prefab] :
         std::vector<std::pair<std::string, std::string>>{{"DamageText", "prefabs/damage_text"},
                                                          {"IncomeText", "prefabs/income_text"},
                                                          {"Diamond", "prefabs/diamond"},
                                                          {"Coin", "prefabs/coin"}})
      pools.push_back(
          {{"name", name},
           {"components", {{{"type", "TemplatePool"}, {"fields", {{"prefab", prefab}}}}}}});
    objects.push_back({{"name", "Pools"}, {"children", pools}});
  }
  return json{{"objects", objects}}.dump();
}

// Keeps the log's order and repeated messages, so tests can compare whole sequences.
std::vector<std::string> Lines(const Log& log, LogLevel level) {
  std::vector<std::string> out;
  for (const LogEntry& e : log.entries())
    if (e.level == level) out.push_back(e.message);
  return out;
}

// Compares the whole message, so a longer line that merely contains the text is not counted.
int CountExact(const Log& log, LogLevel level, const std::string& message) {
  int n = 0;
  for (const LogEntry& e : log.entries())
    if (e.level == level && e.message == message) ++n;
  return n;
}

// Ends each line with a newline, the last one too: {"a", "b"} gives "a\nb\n", and an empty list
// gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

}  // namespace valdrek::gamecore_test
