#pragma once
// ContentFolder: a content folder in a fresh temp folder that a test fills with files, and a
// TestWorld over it; plus a reader of the error lines of a log.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "tests/engine/content/content_test_types.h"
#include "tests/support/test_world.h"

namespace valdrek::content_test {

// The folder is one level down in its temp folder, so a test may put a file just outside.
class ContentFolder {
 public:
  ContentFolder() : root_(dir_.path() / "content") { Write("build.json", R"({"scenes": []})"); }

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path Path(const std::string& relative) const { return root() / relative; }

  // Writes a file under the folder, making its folders.
  void Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = Path(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }

  // A world over this folder; build.json is read now, so write it first.
  std::unique_ptr<testing::TestWorld> MakeWorld(int scene_load_frames = 3) const {
    RegisterContentTestTypes();
    testing::TestWorldOptions options;
    options.content_dir = root();
    options.scene_load_frames = scene_load_frames;
    return std::make_unique<testing::TestWorld>(options);
  }

 private:
  testing::TempDir dir_;
  std::filesystem::path root_;
};

inline std::vector<std::string> ErrorLines(const Log& log) {
  std::vector<std::string> out;
  for (const LogEntry& e : log.entries())
    if (e.level == LogLevel::Error) out.push_back(e.message);
  return out;
}

}  // namespace valdrek::content_test
