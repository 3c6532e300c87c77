#pragma once
// The content files the template target takes from its input in place of the committed
// one: the ship, weapon and pool templates, and the weapon, curve and material assets the
// game scene plays with. Each comes with the ship level whose fleet uses it most.
#include <filesystem>
#include <string>
#include <vector>

namespace valdrek::fuzz {

struct FuzzedFile {
  std::string name;  // relative to the content folder, e.g. "prefabs/ships/ship_3.json"
  int ship = 0;      // the level of the ships that carry it; 0 for what every level uses
};

// The files under `content`, sorted by name.
std::vector<FuzzedFile> ListFuzzedFiles(const std::filesystem::path& content);

// The ship level a file name points at: a weapon's name ("plasma_beam_heavy") or a trailing
// number ("damage_7"); 0 otherwise.
int ShipOfFile(const std::string& name);

}  // namespace valdrek::fuzz
