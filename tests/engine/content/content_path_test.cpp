// The one check of every content path: relative, inside the folder, and inside with every
// symbolic link resolved.
#include "engine/content/content_path.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/content/content_library.h"
#include "tests/engine/content/content_folder.h"
#include "tests/engine/content/content_test_types.h"

namespace valdrek::content_test {
namespace {

namespace fs = std::filesystem;

// Lays out one file inside the content folder, one outside it, and three links:
// prefabs/linked.json to the outside file, away to the outside folder, and prefabs/alias.json back
// to the inside file. The cases below differ mainly in which of these they pass through.
class ContentPathTest : public ::testing::Test {
 protected:
  ContentPathTest() {
    folder_.Write("prefabs/inside.json", R"({"object": {"name": "Inside"}})");
    // A sibling of the content folder in the same temp folder, so "../outside/secret.json" names a
    // file that exists and its refusal cannot come from a failed lookup.
    outside_ = folder_.root().parent_path() / "outside";
    fs::create_directories(outside_);
    std::ofstream(outside_ / "secret.json") << R"({"object": {"name": "Secret"}})";
    fs::create_symlink(outside_ / "secret.json", folder_.Path("prefabs/linked.json"));
    fs::create_symlink(outside_, folder_.Path("away"));
    fs::create_symlink(folder_.Path("prefabs/inside.json"), folder_.Path("prefabs/alias.json"));
  }
  std::string Problem(const std::string& path) const {
    // Hands over the path as written and the path joined to the root. Joining an absolute path
    // with / drops the left side, so "/etc/passwd" stays "/etc/passwd".
    return ContentPathProblem(folder_.root(), path, folder_.root() / path);
  }

  ContentFolder folder_;
  fs::path outside_;
};

TEST_F(ContentPathTest, EveryWayOutIsRefusedAndTheWaysInAreNot) {
  struct Case {
    const char* path;
    const char* problem;  // "" when it may be read
  };
  // away/missing.json names no file even outside, yet it must be refused like away/secret.json:
  // the link in its folder part is enough.
  const Case cases[] = {
      {"prefabs/inside.json", ""},
      {"prefabs/missing.json", ""},  // the open says it is missing
      {"prefabs/alias.json", ""},    // a link that stays inside
      {"prefabs/../prefabs/inside.json", ""},
      {"", "is empty"},
      {"/etc/passwd", "is absolute; it must be inside the content folder"},
      {"../outside/secret.json", "leaves the content folder"},
      {"prefabs/../../outside/secret.json", "leaves the content folder"},
      {"prefabs/linked.json", "leads out of the content folder through a symbolic link"},
      {"away/secret.json", "leads out of the content folder through a symbolic link"},
      {"away/missing.json", "leads out of the content folder through a symbolic link"},
  };
  for (const Case& c : cases) EXPECT_EQ(Problem(c.path), c.problem) << c.path;
}

TEST_F(ContentPathTest, ATemplateLinkedOutsideIsNotRead) {
  folder_.Write("build.json", R"({"scenes": []})");
  auto world = folder_.MakeWorld();
  ContentLibrary& content = world->content();
  EXPECT_NE(content.LoadPrefab("prefabs/alias"), nullptr);
  EXPECT_EQ(content.LoadPrefab("prefabs/linked"), nullptr);
  EXPECT_EQ(content.LoadPrefab("away/secret"), nullptr);
  const auto& entries = world->log().entries();
  int refused = 0;
  for (const auto& e : entries) {
    if (e.level != LogLevel::Error) continue;
    EXPECT_NE(e.message.find("leads out of the content folder through a symbolic link"),
              std::string::npos)
        << e.message;
    // Entries of other levels were skipped above, so this counts errors alone: one for each of the
    // two refused loads, none for the alias.
    ++refused;
  }
  EXPECT_EQ(refused, 2);
  EXPECT_EQ(content.failedLoads(), 2);
}

}  // namespace
}  // namespace valdrek::content_test
