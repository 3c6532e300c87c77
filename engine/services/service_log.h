#pragma once
// ServiceLog: what an outside service layer was asked, kept in memory and appended as
// JSON lines to a file in the data folder, so a person and a test can see it.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace valdrek {

class Engine;

// "analytics.jsonl" in the engine's data folder (empty without one), shared by the analytics
// and publisher layers.
std::filesystem::path AnalyticsLogPath(const Engine& engine);

class ServiceLog {
 public:
  explicit ServiceLog(std::filesystem::path file) : file_(std::move(file)) {}
  void Record(nlohmann::json entry);
  const std::vector<nlohmann::json>& entries() const { return entries_; }

 private:
  std::filesystem::path file_;
  std::vector<nlohmann::json> entries_;
};

}  // namespace valdrek
