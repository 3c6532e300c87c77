/*
 * Turns input bytes into files in a private content and data folder, runs a new engine on them and
 * gathers what its log and the session show. FuzzFolders prepares the folders once, and the Run
 * functions then share them, so two runs must not overlap. Each run clears the data folder first,
 * and a level, template or asset it overwrites is put back afterwards, so that one input does not
 * colour the next.
 */
#include "fuzz/fuzz_inputs.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/content/content_library.h"
#include "engine/content/instantiate.h"
#include "engine/core/engine.h"
#include "engine/register_engine_types.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/save_file.h"
#include "game/core/economy/currency_data.h"
#include "game/fleet/ship_manager.h"
#include "game/register_game_types.h"
#include "game/weapons/weapon_type.h"

namespace valdrek::fuzz {

namespace fs = std::filesystem;

namespace {

// Frames the content target plays: enough for starts, a scene swap's first frames and a
// few updates.
constexpr int kFrames = 4;
// The game scene in the fuzzed build list.
constexpr int kGameScene = 2;

void WriteFile(const fs::path& file, const uint8_t* data, size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  WriteFile(file, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The fuzzed files' build list: the fuzzed scene first, then the game's own scenes.
void WriteBuildList(const fs::path& content) {
  std::ofstream(content / "build.json", std::ios::trunc)
      << R"({"scenes": ["scenes/fuzz.json", "scenes/start.json", "scenes/game.json"]})";
}

std::unique_ptr<Engine> MakeEngine(const FuzzFolders& folders) {
  RegisterEngineTypes();
  RegisterGameTypes();
  EngineConfig config;
  config.data_dir = folders.data();
  config.scene_load_frames = 1;
  auto engine = std::make_unique<Engine>(config);
  engine->Get<ContentLibrary>().SetRoot(folders.content());
  return engine;
}

// Saves are counted by the exact text of the log line; if that wording changes, the count stays at
// 0.
void Collect(Engine& engine, FuzzOutcome& outcome) {
  for (const LogEntry& e : engine.log().entries()) {
    if (e.level == LogLevel::Error) outcome.errors.push_back(e.message);
    if (e.level == LogLevel::Info && e.message == "data saved") ++outcome.saves;
  }
}

// Empties the folder but keeps it, since WriteFile() does not create directories.
void ClearData(const fs::path& data) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(data, ec)) fs::remove_all(entry, ec);
}

// The game scene from what is in the data folder, then the session.
void PlayGame(const FuzzFolders& folders, FuzzOutcome& outcome) {
  auto engine = MakeEngine(folders);
  outcome.scene_loaded = outcome.game_loaded = engine->LoadScene(kGameScene);
  // PlaySession() sends the quit itself, so only a failed load needs one here.
  if (outcome.game_loaded)
    outcome.reach = PlaySession(*engine);
  else
    engine->SendQuit();
  Collect(*engine, outcome);
}

// The casts come before the shifts because a top byte of 0x80 or more, shifted by 24 as an int,
// would not fit. Bytes 1, 2, 0, 0 give 513.
uint32_t LittleEndian32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// FNV-1a: a name not on the list still picks a file, the same one every time.
size_t NameHash(const std::string& name) {
  uint64_t h = 14695981039346656037ull;
  // The loop variable is unsigned because a negative char would spread its sign over the upper
  // bits of h. The product wraps by design.
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  return static_cast<size_t>(h);
}

}  // namespace

FuzzFolders::FuzzFolders(const fs::path& content_source) {
  // In memory where the machine has it: a run writes and syncs files for every input.
  std::error_code ec;
  const fs::path parent =
      fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (parent / "valdrek-fuzz-XXXXXX").string();
  // mkdtemp() fills in the X's in place, so pattern holds the real folder name from here on.
  if (mkdtemp(pattern.data()) == nullptr) throw fs::filesystem_error("mkdtemp", std::error_code());
  base_ = pattern;
  content_ = base_ / "content";
  data_ = base_ / "data";
  fs::copy(content_source, content_, fs::copy_options::recursive);
  fs::create_directories(data_);
  // The meshes are most of the bytes a game scene parses and none of its logic: one
  // triangle each keeps the runs fast.
  for (const auto& mesh : fs::directory_iterator(content_ / "assets" / "meshes", ec))
    std::ofstream(mesh.path(), std::ios::trunc)
        << R"({"type": "Mesh", "fields": {"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], )"
        << R"("triangles": [0, 1, 2]}})";
  // kGameScene is an index into this list, so it must be written before MakeFleetSave() loads that
  // scene.
  WriteBuildList(content_);
  std::ofstream(content_ / "scenes" / "fuzz.json") << R"({"objects": []})";
  fuzzed_files_ = ListFuzzedFiles(content_);
  MakeFleetSave();
}

// Plays the unfuzzed game briefly and keeps the save it leaves. The quit is sent and the engine
// destroyed before the file is read, and the data folder is emptied again at the end.
void FuzzFolders::MakeFleetSave() {
  ClearData(data_);
  {
    auto engine = MakeEngine(*this);
    if (engine->LoadScene(kGameScene)) {
      engine->Run(2);
      // Enough for every press of a session, however the buttons are priced.
      if (CurrencyData* wallet = CurrencyData::Instance.get()) wallet->Coins = LargeNumber(1e30);
      // The key begins with the ship manager's own ID, so it is taken while the scene is running.
      if (ShipManager* ships = ShipManager::Instance.get()) fleet_key_ = ships->ID() + "SavedShips";
    }
    engine->SendQuit();
  }
  fleet_save_ = ReadFile(data_ / kSaveFileName);
  ClearData(data_);
}

FuzzFolders::~FuzzFolders() {
  std::error_code ec;
  fs::remove_all(base_, ec);
}

std::vector<int> FleetFor(int ship) {
  // The modulo wraps the last level round to the first: 3 gives {3, 3, 3, 4}, and 11, the highest
  // of twelve, gives {11, 11, 11, 0}.
  return {ship, ship, ship, (ship + 1) % kWeaponTypeCount};
}

FuzzOutcome RunContentInput(const FuzzFolders& folders, const uint8_t* data, size_t size) {
  FuzzOutcome outcome;
  const uint8_t* split = std::find(data, data + size, uint8_t{0});
  const size_t scene_size = static_cast<size_t>(split - data);
  // With no zero byte the whole input is the scene and the level is empty; stepping past the end
  // would make the size computed below wrap round.
  const uint8_t* level = split == data + size ? split : split + 1;
  WriteFile(folders.content() / "scenes" / "fuzz.json", data, scene_size);
  const fs::path level_file = folders.content() / "resources" / "Levels" / "Level 1.json";
  const std::string original = ReadFile(level_file);
  WriteFile(level_file, level, static_cast<size_t>(data + size - level));
  ClearData(folders.data());
  {
    auto engine = MakeEngine(folders);
    outcome.scene_loaded = engine->LoadScene(0);
    if (outcome.scene_loaded) engine->Run(kFrames);
    // The game scene plays level 1 on a fresh install.
    outcome.game_loaded = engine->LoadScene(kGameScene);
    if (outcome.game_loaded) engine->Run(kFrames);
    // The quit comes before Collect() so that what it logs is counted too.
    engine->SendQuit();
    Collect(*engine, outcome);
  }
  // The folders outlive this input, and later runs play the same level file.
  WriteFile(level_file, original);
  return outcome;
}

FuzzOutcome RunSaveInput(const FuzzFolders& folders, const uint8_t* data, size_t size) {
  FuzzOutcome outcome;
  ClearData(folders.data());
  // Fewer than four bytes leave the data folder empty, so the game starts as on a fresh install.
  if (size >= 4) {
    const size_t rest = size - 4;
    // A length of 3 with five bytes after it gives a three-byte save and two bytes of preferences;
    // a length of 100 gives all five to the save and writes no preferences file.
    const size_t save_size = std::min<size_t>(LittleEndian32(data), rest);
    if (save_size > 0) WriteFile(folders.data() / kSaveFileName, data + 4, save_size);
    if (rest > save_size)
      WriteFile(folders.data() / kPreferencesFileName, data + 4 + save_size, rest - save_size);
  }
  PlayGame(folders, outcome);
  return outcome;
}

FuzzOutcome RunTemplateInput(const FuzzFolders& folders, const uint8_t* data, size_t size) {
  FuzzOutcome outcome;
  const auto& files = folders.fuzzedFiles();
  // The modulo that picks a file below needs a list that is not empty.
  if (files.empty()) return outcome;
  const uint8_t* line = std::find(data, data + size, uint8_t{'\n'});
  const std::string name(reinterpret_cast<const char*>(data), static_cast<size_t>(line - data));
  const uint8_t* body = line == data + size ? line : line + 1;
  auto it =
      std::find_if(files.begin(), files.end(), [&](const FuzzedFile& f) { return f.name == name; });
  // The list is sorted by name, so the pick does not hang on directory order, but adding or
  // removing a file can change which one an unknown name stands for.
  const FuzzedFile& file = it != files.end() ? *it : files[NameHash(name) % files.size()];
  outcome.fuzzed_file = file.name;

  ClearData(folders.data());
  const fs::path save = folders.data() / kSaveFileName;
  WriteFile(save, folders.fleetSave());
  {
    // A log of its own keeps this write's messages out of the outcome, which Collect() fills from
    // the engine's log only.
    Log log;
    SaveFile f(save, log);
    f.Begin();
    // Three ships of the file's level bring its weapon into play and allow a merge; the save
    // written above supplies the coins.
    f.SaveIntList(folders.fleetKey(), FleetFor(file.ship));
    f.Commit();
  }
  const fs::path path = folders.content() / file.name;
  const std::string original = ReadFile(path);
  WriteFile(path, body, static_cast<size_t>(data + size - body));
  PlayGame(folders, outcome);
  // Restored only after PlayGame() has destroyed its engine, so the whole session sees the fuzzed
  // file.
  WriteFile(path, original);
  return outcome;
}

}  // namespace valdrek::fuzz
