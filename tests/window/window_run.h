#pragma once
// Window tests run the real program in a window on the X server of $DISPLAY (Xvfb in CI)
// and read back the PNG it wrote. Helpers: running it, and reading screenshots.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace valdrek::window_test {

struct RunResult {
  int status = -1;
  std::string output;  // stdout and stderr
};

// Runs the valdrek program with these arguments (and VALDREK_SCRIPTED_EVENTS when
// `events` is not empty), with SDL's dummy sound driver.
RunResult RunGame(const std::vector<std::string>& args, const std::string& events = "");
bool HaveDisplay();

struct Rgb {
  int r = 0, g = 0, b = 0;
  int Distance(const Rgb& o) const;  // sum of absolute channel differences
  int Luma() const { return (r * 3 + g * 6 + b) / 10; }
};

// A screenshot: rows top-down, x right (screen y up is height - 1 - row).
class Picture {
 public:
  bool Load(const std::filesystem::path& file);
  int width() const { return width_; }
  int height() const { return height_; }
  Rgb At(int x, int row) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> rgb_;
};

nlohmann::json ReadJson(const std::filesystem::path& file);
std::filesystem::path ContentDir();

// A unique empty folder, removed at the end.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace valdrek::window_test
