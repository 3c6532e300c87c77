// Replays the fuzz targets' seed corpus and every input that ever crashed them
// (fuzz/regressions/<target>/), through the code the targets run; and holds the seeds to
// reaching the fleet and its weapons.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/fuzz_inputs.h"
#include "game/weapons/weapon_type.h"

namespace valdrek::fuzz {
namespace {

namespace fs = std::filesystem;

struct FuzzCase {
  std::string target;  // "content", "save" or "template"
  std::string kind;    // "corpus" or "regressions"
  fs::path file;
};

std::vector<FuzzCase> Cases() {
  std::vector<FuzzCase> out;
  for (const char* kind : {"corpus", "regressions"})
    for (const char* target : {"content", "save", "template"}) {
      const fs::path dir = fs::path(VALDREK_FUZZ_DIR) / kind / target;
      std::error_code ec;
      for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file()) out.push_back({target, kind, e.path()});
    }
  std::sort(out.begin(), out.end(),
            [](const FuzzCase& a, const FuzzCase& b) { return a.file.string() < b.file.string(); });
  return out;
}

void PrintTo(const FuzzCase& c, std::ostream* os) {
  *os << c.file.string();
}

std::string CaseName(const FuzzCase& c) {
  std::string name = c.target + "_" + c.kind + "_" + c.file.stem().string();
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

class FuzzFoldersTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { folders_ = new FuzzFolders(VALDREK_CONTENT_DIR); }
  static void TearDownTestSuite() {
    delete folders_;
    folders_ = nullptr;
  }
  static FuzzFolders* folders_;
};
FuzzFolders* FuzzFoldersTest::folders_ = nullptr;

class FuzzReplayTest : public FuzzFoldersTest, public ::testing::WithParamInterface<FuzzCase> {};

FuzzOutcome Replay(const FuzzFolders& folders, const FuzzCase& c) {
  std::ifstream in(c.file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  if (c.target == "content") return RunContentInput(folders, data, bytes.size());
  if (c.target == "save") return RunSaveInput(folders, data, bytes.size());
  return RunTemplateInput(folders, data, bytes.size());
}

TEST_P(FuzzReplayTest, EndsWithOneLinePerProblemAndTheGameStillRuns) {
  const FuzzCase& c = GetParam();
  const FuzzOutcome outcome = Replay(*folders_, c);
  // Nothing from a file keeps the game's own scene from loading and saving.
  EXPECT_TRUE(outcome.game_loaded);
  EXPECT_GE(outcome.saves, 1);
  for (const std::string& e : outcome.errors) EXPECT_EQ(e.find('\n'), std::string::npos) << e;
  // The first problem names the file it is in (later lines may follow from it).
  if (!outcome.errors.empty()) {
    const fs::path root = c.target == "save" ? folders_->data() : folders_->content();
    EXPECT_THAT(outcome.errors.front(), ::testing::HasSubstr(root.string()));
  }
  if (c.kind == "corpus") {
    // The seeds are sound files: they load and play without a complaint.
    EXPECT_TRUE(outcome.scene_loaded);
    EXPECT_THAT(outcome.errors, ::testing::IsEmpty());
  }
  if (c.kind == "corpus" && c.target == "template") {
    // A seed names a file of the list, and the fleet that carries it comes back, fires and
    // merges with it.
    std::ifstream in(c.file, std::ios::binary);
    std::string name;
    std::getline(in, name);
    EXPECT_EQ(outcome.fuzzed_file, name);
    EXPECT_GE(outcome.reach.most_ships_in_orbit, 3u);
    EXPECT_GE(outcome.reach.most_ships_firing, 1u);
    // The highest levels win level 1 before their three ships are back.
    EXPECT_TRUE(outcome.reach.merges >= 1 || outcome.reach.won);
  }
}

// The save seeds with a fleet: what their few seconds of play reach.
struct FleetSeed {
  const char* file;
  size_t ships;    // at least this many in orbit at once
  int highest;     // at least this ship level in orbit
  int64_t merges;  // at least this many
  bool won;
};

using FleetSeedTest = FuzzFoldersTest;

TEST_F(FleetSeedTest, SavedFleetsComeBackFireAndMerge) {
  const FleetSeed seeds[] = {
      // 2, 2, 2, 5, 9: the three of level 2 merge into a 3.
      {"fleet_ready_to_merge_at_level_3", 3, 9, 1, false},
      // 0, 1, 3, 4, 6, ...: a ship comes back every half to one and a half seconds, so
      // only the first few of the eleven are in orbit before the session ends.
      {"fleet_of_eleven_ships", 4, 4, 0, false},
      // 11, 11, 11, 10: the top levels win level 1 before the three are back.
      {"fleet_of_the_top_levels", 4, 11, 0, true},
  };
  for (const FleetSeed& s : seeds) {
    SCOPED_TRACE(s.file);
    const FuzzOutcome outcome = Replay(
        *folders_, {"save", "corpus", fs::path(VALDREK_FUZZ_DIR) / "corpus" / "save" / s.file});
    EXPECT_THAT(outcome.errors, ::testing::IsEmpty());
    EXPECT_GE(outcome.reach.most_ships_in_orbit, s.ships);
    EXPECT_GE(outcome.reach.highest_ship_index, s.highest);
    EXPECT_LT(outcome.reach.highest_ship_index, kWeaponTypeCount);
    EXPECT_GE(outcome.reach.most_ships_firing, 1u);
    EXPECT_GE(outcome.reach.merges, s.merges);
    EXPECT_EQ(outcome.reach.won, s.won);
    EXPECT_TRUE(outcome.reach.planet_damaged || outcome.reach.won);
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, FuzzReplayTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FuzzCase>& info) {
                           return CaseName(info.param);
                         });

}  // namespace
}  // namespace valdrek::fuzz
