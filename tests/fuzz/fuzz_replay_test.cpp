// Replays the fuzz targets' seed corpus and every input that ever crashed them
// (fuzz/regressions/<target>/), through the code the targets run.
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

namespace valdrek::fuzz {
namespace {

namespace fs = std::filesystem;

struct FuzzCase {
  std::string target;  // "content" or "save"
  std::string kind;    // "corpus" or "regressions"
  fs::path file;
};

std::vector<FuzzCase> Cases() {
  std::vector<FuzzCase> out;
  for (const char* kind : {"corpus", "regressions"})
    for (const char* target : {"content", "save"}) {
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

class FuzzReplayTest : public ::testing::TestWithParam<FuzzCase> {
 protected:
  static void SetUpTestSuite() { folders_ = new FuzzFolders(VALDREK_CONTENT_DIR); }
  static void TearDownTestSuite() {
    delete folders_;
    folders_ = nullptr;
  }
  static FuzzFolders* folders_;
};
FuzzFolders* FuzzReplayTest::folders_ = nullptr;

TEST_P(FuzzReplayTest, EndsWithOneLinePerProblemAndTheGameStillRuns) {
  const FuzzCase& c = GetParam();
  std::ifstream in(c.file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const FuzzOutcome outcome = c.target == "content" ? RunContentInput(*folders_, data, bytes.size())
                                                    : RunSaveInput(*folders_, data, bytes.size());
  // Nothing from a file keeps the game's own scene from loading and saving.
  EXPECT_TRUE(outcome.game_loaded);
  EXPECT_GE(outcome.saves, 1);
  for (const std::string& e : outcome.errors) EXPECT_EQ(e.find('\n'), std::string::npos) << e;
  // The first problem names the file it is in (later lines may follow from it).
  if (!outcome.errors.empty()) {
    const fs::path root = c.target == "content" ? folders_->content() : folders_->data();
    EXPECT_THAT(outcome.errors.front(), ::testing::HasSubstr(root.string()));
  }
  if (c.kind == "corpus") {
    // The seeds are sound files: they load and play without a complaint.
    EXPECT_TRUE(outcome.scene_loaded);
    EXPECT_THAT(outcome.errors, ::testing::IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, FuzzReplayTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FuzzCase>& info) {
                           return CaseName(info.param);
                         });

}  // namespace
}  // namespace valdrek::fuzz
