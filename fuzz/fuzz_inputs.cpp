/*
 * Plays one fuzz input through a real engine and reports what happened. FuzzFolders prepares a
 * private copy of the content; RunContentInput and RunSaveInput write the input's bytes into its
 * folders, build a new engine, play some frames, quit and collect the log. The folders outlive a
 * run, so each run first clears the data folder, and the content run puts the level file back. Two
 * runs must not use the same folders at once.
 */
#include "fuzz/fuzz_inputs.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "engine/content/content_library.h"
#include "engine/content/instantiate.h"
#include "engine/core/engine.h"
#include "engine/register_engine_types.h"
#include "engine/storage/data_folder.h"
#include "game/register_game_types.h"

namespace valdrek::fuzz {

namespace fs = std::filesystem;

namespace {

// Frames to play: enough for starts, a scene swap's first frames and a few updates.
constexpr int kFrames = 4;

void WriteFile(const fs::path& file, const uint8_t* data, size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The fuzzed files' build list: the fuzzed scene first, then the game's own scenes.
void WriteBuildList(const fs::path& content) {
  // The order fixes the indices passed to LoadScene below: 0 is the fuzzed scene, 2 the game
  // scene.
  std::ofstream(content / "build.json", std::ios::trunc)
      << R"({"scenes": ["scenes/fuzz.json", "scenes/start.json", "scenes/game.json"]})";
}

std::unique_ptr<Engine> MakeEngine(const FuzzFolders& folders) {
  // Runs for every input, so both registrations must tolerate being repeated.
  RegisterEngineTypes();
  RegisterGameTypes();
  EngineConfig config;
  config.data_dir = folders.data();
  config.scene_load_frames = 1;
  auto engine = std::make_unique<Engine>(config);
  engine->Get<ContentLibrary>().SetRoot(folders.content());
  return engine;
}

void Collect(Engine& engine, FuzzOutcome& outcome) {
  for (const LogEntry& e : engine.log().entries()) {
    // Error entries are copied out as text, since the log belongs to an engine that is destroyed
    // after the run.
    if (e.level == LogLevel::Error) outcome.errors.push_back(e.message);
    // Matches the exact log text; rewording that message would leave the count at zero.
    if (e.level == LogLevel::Info && e.message == "data saved") ++outcome.saves;
  }
}

// Empties the data folder but keeps the folder itself, so that no save from one input reaches the
// next.
void ClearData(const FuzzFolders& folders) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folders.data(), ec)) fs::remove_all(entry, ec);
}

}  // namespace

FuzzFolders::FuzzFolders(const fs::path& content_source) {
  // In memory where the machine has it: a run writes and syncs files for every input.
  std::error_code ec;
  const fs::path parent =
      fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (parent / "valdrek-fuzz-XXXXXX").string();
  // mkdtemp creates the directory and replaces the six X characters in place, so pattern holds the
  // real path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw fs::filesystem_error("mkdtemp", std::error_code());
  base_ = pattern;
  content_ = base_ / "content";
  data_ = base_ / "data";
  // The mesh, scene and level files are rewritten in this copy only; content_source is just read.
  fs::copy(content_source, content_, fs::copy_options::recursive);
  fs::create_directories(data_);
  // The meshes are most of the bytes a game scene parses and none of its logic: one
  // triangle each keeps the runs fast.
  for (const auto& mesh : fs::directory_iterator(content_ / "assets" / "meshes", ec))
    std::ofstream(mesh.path(), std::ios::trunc)
        << R"({"type": "Mesh", "fields": {"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], )"
        << R"("triangles": [0, 1, 2]}})";
  WriteBuildList(content_);
  std::ofstream(content_ / "scenes" / "fuzz.json") << R"({"objects": []})";
}

FuzzFolders::~FuzzFolders() {
  // The error_code overload reports a failed removal through ec, where the other would throw out
  // of the destructor.
  std::error_code ec;
  fs::remove_all(base_, ec);
}

FuzzOutcome RunContentInput(const FuzzFolders& folders, const uint8_t* data, size_t size) {
  FuzzOutcome outcome;
  // Bytes A B 0 C D give the scene A B and the level C D. Without a zero byte, split is the end of
  // the data: the whole input is the scene and the level is empty.
  const uint8_t* split = std::find(data, data + size, uint8_t{0});
  const size_t scene_size = static_cast<size_t>(split - data);
  const uint8_t* level = split == data + size ? split : split + 1;
  WriteFile(folders.content() / "scenes" / "fuzz.json", data, scene_size);
  const fs::path level_file = folders.content() / "resources" / "Levels" / "Level 1.json";
  std::ifstream original_in(level_file, std::ios::binary);
  // Read in full before the fuzzed level overwrites the file, as this string is what restores it
  // at the end.
  const std::string original((std::istreambuf_iterator<char>(original_in)), {});
  original_in.close();
  WriteFile(level_file, level, static_cast<size_t>(data + size - level));
  ClearData(folders);
  {
    // The enclosing block destroys the engine before the level file is put back.
    auto engine = MakeEngine(folders);
    outcome.scene_loaded = engine->LoadScene(0);
    if (outcome.scene_loaded) engine->Run(kFrames);
    // The game scene plays level 1 on a fresh install.
    outcome.game_loaded = engine->LoadScene(2);
    if (outcome.game_loaded) engine->Run(kFrames);
    // Quitting comes before Collect, so log lines written while quitting are counted too.
    engine->SendQuit();
    Collect(*engine, outcome);
  }
  // Otherwise the next input would read this fuzzed level as its original.
  WriteFile(level_file, reinterpret_cast<const uint8_t*>(original.data()), original.size());
  return outcome;
}

FuzzOutcome RunSaveInput(const FuzzFolders& folders, const uint8_t* data, size_t size) {
  FuzzOutcome outcome;
  ClearData(folders);
  // An empty input writes no file, so the game starts with an empty data folder. A single byte
  // picks a file and leaves it empty.
  if (size > 0) {
    const char* name = data[0] % 2 == 0 ? kSaveFileName : kPreferencesFileName;
    WriteFile(folders.data() / name, data + 1, size - 1);
  }
  auto engine = MakeEngine(folders);
  // Only the game scene is loaded here, so one result fills both flags.
  outcome.scene_loaded = outcome.game_loaded = engine->LoadScene(2);
  if (outcome.game_loaded) {
    engine->Run(kFrames);
    engine->SendFocus(false);
    engine->SendFocus(true);
    engine->Run(kFrames);
  }
  engine->SendQuit();
  Collect(*engine, outcome);
  return outcome;
}

}  // namespace valdrek::fuzz
