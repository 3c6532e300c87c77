#pragma once
// ServiceLog: what an outside service layer was asked, kept in memory and appended as
// JSON lines to a file in the data folder, so a person and a test can see it. The file is
// rotated at kRotateBytes, keeping one previous file ("<name>.1"), so it never grows without
// bound; a write that fails is one error line (until one succeeds again).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace valdrek {

class Engine;
class Log;

// "analytics.jsonl" in the engine's data folder (empty without one), shared by the analytics
// and publisher layers.
std::filesystem::path AnalyticsLogPath(const Engine& engine);

class ServiceLog {
 public:
  static constexpr uintmax_t kRotateBytes = 1024 * 1024;

  // `log` takes the line of a failed write (none: failures are not told).
  explicit ServiceLog(std::filesystem::path file, Log* log = nullptr)
      : file_(std::move(file)), log_(log) {}
  void Record(nlohmann::json entry);
  const std::vector<nlohmann::json>& entries() const { return entries_; }

 private:
  // Appends one line; empty on success, else why it failed.
  std::string Append(const std::string& line);

  std::filesystem::path file_;
  Log* log_;
  bool failing_ = false;
  std::vector<nlohmann::json> entries_;
};

}  // namespace valdrek
