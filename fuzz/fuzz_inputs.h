#pragma once
// What the fuzz targets do with one input, shared with the unit tests that replay every
// input that ever crashed (fuzz/regressions/) and the seed corpus (fuzz/corpus/).
//
//   content: the input is a scene file and a level template, split at the first zero
//            byte; the scene is loaded and played a few frames, then the game scene plays
//            the level template as its level 1 for a few frames.
//   save:    the first byte picks the file (even: the save file, odd: the preferences),
//            the rest is the file; the game scene restores from it, plays, and saves.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace valdrek::fuzz {

// A private copy of the game's content and a data folder, made once per process.
class FuzzFolders {
 public:
  explicit FuzzFolders(const std::filesystem::path& content_source);
  ~FuzzFolders();
  FuzzFolders(const FuzzFolders&) = delete;
  FuzzFolders& operator=(const FuzzFolders&) = delete;

  const std::filesystem::path& content() const { return content_; }
  const std::filesystem::path& data() const { return data_; }

 private:
  std::filesystem::path base_, content_, data_;
};

// What became of one input, for the replaying tests.
struct FuzzOutcome {
  bool scene_loaded = false;  // the fuzzed scene (content) or the game scene (save)
  bool game_loaded = false;   // the game scene
  int saves = 0;              // "data saved" lines
  std::vector<std::string> errors;
};

FuzzOutcome RunContentInput(const FuzzFolders& folders, const uint8_t* data, size_t size);
FuzzOutcome RunSaveInput(const FuzzFolders& folders, const uint8_t* data, size_t size);

}  // namespace valdrek::fuzz
