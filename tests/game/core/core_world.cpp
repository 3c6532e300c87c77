#include "tests/game/core/core_world.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/content/register_engine_types.h"
#include "engine/content/registration.h"
#include "engine/pool/register_pool_types.h"
#include "game/register_game_types.h"

namespace valdrek::gamecore_test {

int& CoreProbe::Awakes() {
  static int awakes = 0;
  return awakes;
}

void CoreProbe::OnDespawn() {
  ++despawns;
  if (journal != nullptr) journal->push_back("despawn " + gameObject().name());
}

void RegisterCoreTestTypes() {
  RegisterEngineTypes();
  RegisterPoolTypes();
  RegisterGameTypes();
  static const bool done = [] {
    RegisterComponent<CoreProbe>("CoreTestProbe");
    return true;
  }();
  (void)done;
}

CoreContent::CoreContent() { Write("build.json", R"({"scenes": []})"); }

void CoreContent::Write(const std::string& relative, const std::string& text) const {
  const std::filesystem::path file = root() / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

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

void CoreContent::WriteWeapon(const std::string& name, float radius, float depth,
                              float add_radius, float add_depth) const {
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

std::unique_ptr<testing::TestWorld> CoreContent::MakeWorld(testing::TestWorldOptions options) const {
  RegisterCoreTestTypes();
  options.content_dir = root();
  return std::make_unique<testing::TestWorld>(options);
}

std::vector<std::string> Lines(const Log& log, LogLevel level) {
  std::vector<std::string> out;
  for (const LogEntry& e : log.entries())
    if (e.level == level) out.push_back(e.message);
  return out;
}

int CountExact(const Log& log, LogLevel level, const std::string& message) {
  int n = 0;
  for (const LogEntry& e : log.entries())
    if (e.level == level && e.message == message) ++n;
  return n;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

}  // namespace valdrek::gamecore_test
