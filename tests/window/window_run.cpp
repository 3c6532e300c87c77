/*
 * Runs the program through the shell, waits for it while gathering its output, and decodes
 * screenshots into packed RGB bytes for pixel lookups. RunGame returns only after the program
 * ends, so a screenshot it wrote can then be loaded. Until Load succeeds, a Picture is 0 by 0 and
 * At answers black everywhere.
 */
#include "tests/window/window_run.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

#include <stb_image.h>

namespace valdrek::window_test {

namespace {
std::string Quote(const std::string& s) {
  std::string out = "'";
  // A single quote can't be escaped inside single quotes, so close, escape and reopen: it's
  // becomes 'it'\''s'.
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}
}  // namespace

bool HaveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d != nullptr && *d != '\0';
}

RunResult RunGame(const std::vector<std::string>& args, const std::string& events) {
  std::string cmd = "SDL_AUDIODRIVER=dummy ";
  if (!events.empty()) cmd += "VALDREK_SCRIPTED_EVENTS=" + Quote(events) + " ";
  cmd += Quote(VALDREK_PROGRAM);
  for (const std::string& a : args) cmd += " " + Quote(a);
  cmd += " 2>&1";
  RunResult r;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (pipe == nullptr) return r;
  std::array<char, 4096> buffer;
  size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  // -1 marks an abnormal end, the same value as when popen fails.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

int Rgb::Distance(const Rgb& o) const {
  return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b);
}

bool Picture::Load(const std::filesystem::path& file) {
  int n = 0;
  // The final 3 forces three channels, even for files with alpha, matching the stride in At.
  unsigned char* data = stbi_load(file.c_str(), &width_, &height_, &n, 3);
  if (data == nullptr) return false;
  rgb_.assign(data, data + static_cast<size_t>(width_) * height_ * 3);
  stbi_image_free(data);
  return true;
}

Rgb Picture::At(int x, int row) const {
  if (x < 0 || row < 0 || x >= width_ || row >= height_) return {};
  // At width 600, x = 2 in row 1 starts at byte (600 + 2) * 3 = 1806.
  const size_t i = (static_cast<size_t>(row) * width_ + x) * 3;
  return {rgb_[i], rgb_[i + 1], rgb_[i + 2]};
}

nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

std::filesystem::path ContentDir() {
  return VALDREK_CONTENT_DIR;
}

ScratchDir::ScratchDir() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() /
          ("valdrek-window-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
  // The error_code overload reports failure without throwing a filesystem_error out of the
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace valdrek::window_test
