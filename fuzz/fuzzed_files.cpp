#include "fuzz/fuzzed_files.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <iterator>

#include "game/weapons/weapon_type.h"

namespace valdrek::fuzz {

namespace fs = std::filesystem;

namespace {

// The weapons in the order of the ship levels that carry them, as their files name them.
constexpr const char* kWeaponStems[] = {"vulcan",     "solo_gun",    "sniper",
                                        "shot_gun",   "seeker",      "railgun",
                                        "plasma_gun", "plasma_beam", "plasma_beam_heavy",
                                        "lightning",  "flame_red",   "laser_impulse"};
static_assert(std::size(kWeaponStems) == kWeaponTypeCount);

// Level materials of other levels than the first, and the bench scenes' materials, are
// never seen by the game scene on a fresh level 1.
bool PlayedMaterial(const std::string& stem) {
  if (stem.rfind("testbench_", 0) == 0) return false;
  if (stem.rfind("level_", 0) == 0) return stem.rfind("level_1_", 0) == 0;
  return true;
}

}  // namespace

int ShipOfFile(const std::string& name) {
  const std::string stem = fs::path(name).stem().string();
  // The longest weapon name in the file's name ("plasma_beam_heavy" before "plasma_beam").
  int ship = -1;
  size_t longest = 0;
  for (int i = 0; i < static_cast<int>(std::size(kWeaponStems)); ++i) {
    const std::string w = kWeaponStems[i];
    if (w.size() > longest && stem.find(w) != std::string::npos) {
      ship = i;
      longest = w.size();
    }
  }
  if (ship >= 0) return ship;
  size_t digits = stem.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(stem[digits - 1]))) --digits;
  if (digits == stem.size() || digits == 0 || stem[digits - 1] != '_') return 0;
  const std::string number = stem.substr(digits);
  if (number.size() > 2) return 0;
  return std::min(std::stoi(number), static_cast<int>(std::size(kWeaponStems)) - 1);
}

std::vector<FuzzedFile> ListFuzzedFiles(const fs::path& content) {
  std::vector<FuzzedFile> out;
  for (const char* folder : {"prefabs/ships", "prefabs/weapons", "prefabs/fx", "prefabs/ui",
                             "assets/weapons", "assets/curves", "assets/materials"}) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(content / folder, ec)) {
      if (!e.is_regular_file() || e.path().extension() != ".json") continue;
      const std::string stem = e.path().stem().string();
      if (std::string(folder) == "assets/materials" && !PlayedMaterial(stem)) continue;
      const std::string name = std::string(folder) + "/" + e.path().filename().string();
      out.push_back({name, ShipOfFile(name)});
    }
  }
  std::sort(out.begin(), out.end(),
            [](const FuzzedFile& a, const FuzzedFile& b) { return a.name < b.name; });
  return out;
}

}  // namespace valdrek::fuzz
