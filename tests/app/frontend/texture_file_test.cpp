// The window's textures and sprites are read through the content path check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/frontend/texture_cache.h"
#include "tests/support/test_world.h"

namespace valdrek::frontend {
namespace {

namespace fs = std::filesystem;

// Runs TextureFile over names inside and outside the content root, expecting either the path or
// nullopt with a problem text. A bare name is looked up in assets/textures, and ".png" is added to
// every name.
TEST(TextureFileTest, NamesThatLeaveTheContentFolderAreRefused) {
  testing::TempDir dir;
  const fs::path root = dir.path() / "content";
  fs::create_directories(root / "assets/textures");
  fs::create_directories(dir.path() / "outside");
  std::ofstream(root / "assets/textures/beam.png") << "png";
  // The target really exists, so its refusal cannot be put down to a missing file.
  std::ofstream(dir.path() / "outside/secret.png") << "png";
  // The link's own path is inside the content folder; only following it shows that it leads out.
  fs::create_symlink(dir.path() / "outside/secret.png", root / "assets/textures/linked.png");
  struct Case {
    std::string name;
    std::optional<fs::path> file;
  };
  const Case cases[] = {
      {"beam", root / "assets/textures/beam.png"},
      {"assets/textures/beam", root / "assets/textures/beam.png"},
      {"assets/textures/none", root / "assets/textures/none.png"},  // plain white, no line
      {(dir.path() / "outside/secret").string(), std::nullopt},     // absolute
      {"../outside/secret", std::nullopt},
      {"assets/../../outside/secret", std::nullopt},
      {"linked", std::nullopt},
      {"assets/textures/linked", std::nullopt},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_EQ(TextureFile(root, c.name, problem), c.file) << c.name;
    // A problem is reported exactly when no path is returned, so none.png, though absent, gives
    // none.
    EXPECT_EQ(problem.empty(), c.file.has_value()) << c.name << ": " << problem;
  }
}

}  // namespace
}  // namespace valdrek::frontend
