#pragma once
// What the fuzz targets do with one input, shared with the unit tests that replay every
// input that ever crashed (fuzz/regressions/) and the seed corpus (fuzz/corpus/).
//
//   content:  the input is a scene file and a level template, split at the first zero
//             byte; the scene is loaded and played a few frames, then the game scene plays
//             the level template as its level 1 for a few frames.
//   save:     the input is a save file and a preferences file: four bytes (little-endian)
//             give the save file's length, clipped to what follows, the preferences are the
//             rest; an empty part is a file that does not exist. The game scene restores
//             from them and plays the session (fuzz_session.h), which saves.
//   template: the input is a file's name relative to the content folder, a line break, and
//             the file: one of the templates and assets of ListFuzzedFiles(), in place of the
//             committed one (a name not on the list picks one by its bytes). The game scene
//             plays the session from a save whose fleet carries the file's ship level.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_session.h"
#include "fuzz/fuzzed_files.h"

namespace valdrek::fuzz {

// A private copy of the game's content and a data folder, made once per process, and the
// save the template target starts from.
class FuzzFolders {
 public:
  explicit FuzzFolders(const std::filesystem::path& content_source);
  ~FuzzFolders();
  FuzzFolders(const FuzzFolders&) = delete;
  FuzzFolders& operator=(const FuzzFolders&) = delete;

  const std::filesystem::path& content() const { return content_; }
  const std::filesystem::path& data() const { return data_; }
  const std::vector<FuzzedFile>& fuzzedFiles() const { return fuzzed_files_; }
  // A save of the game scene with coins for every button, as the committed content makes it.
  const std::string& fleetSave() const { return fleet_save_; }
  // The save file's key of the saved fleet.
  const std::string& fleetKey() const { return fleet_key_; }

 private:
  void MakeFleetSave();

  std::filesystem::path base_, content_, data_;
  std::vector<FuzzedFile> fuzzed_files_;
  std::string fleet_save_, fleet_key_;
};

// What became of one input, for the replaying tests.
struct FuzzOutcome {
  bool scene_loaded = false;  // the fuzzed scene (content) or the game scene (save, template)
  bool game_loaded = false;   // the game scene
  int saves = 0;              // "data saved" lines
  std::vector<std::string> errors;
  SessionReach reach;       // save and template only
  std::string fuzzed_file;  // template only: the file the input stood for
};

FuzzOutcome RunContentInput(const FuzzFolders& folders, const uint8_t* data, size_t size);
FuzzOutcome RunSaveInput(const FuzzFolders& folders, const uint8_t* data, size_t size);
FuzzOutcome RunTemplateInput(const FuzzFolders& folders, const uint8_t* data, size_t size);

// The saved fleet of the template target for a file of this ship level: three ships of it,
// ready to merge, and one of the next level.
std::vector<int> FleetFor(int ship);

}  // namespace valdrek::fuzz
