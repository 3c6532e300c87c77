#pragma once
// Command-line options of the valdrek program.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace valdrek {

// The longest headless run: one day of game time at the fixed frame time of 1/60 s.
inline constexpr double kMaxSeconds = 86400;
inline constexpr long kMaxFrames = 86400L * 60;

struct Options {
  bool headless = false;
  bool help = false;
  std::optional<double> seconds;
  std::optional<long> frames;
  std::string scene;  // empty: the first scene of the build list
  std::optional<std::filesystem::path> data_dir;
  std::filesystem::path content_dir;
  unsigned seed = 1;
  int window_width = 540;  // --window WxH
  int window_height = 960;
  std::filesystem::path screenshot;  // empty: none
};

// Parses argv; on a bad argument returns nullopt and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* Usage();

}  // namespace valdrek
