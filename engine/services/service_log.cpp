/*
 * Keeps each entry in memory and, when there is a file, appends it there as one line, reopening
 * the file for each record.
 */
#include "engine/services/service_log.h"

#include <fstream>

#include "engine/core/engine.h"

namespace valdrek {

std::filesystem::path AnalyticsLogPath(const Engine& engine) {
  return engine.dataDir().empty() ? std::filesystem::path() : engine.dataDir() / "analytics.jsonl";
}

void ServiceLog::Record(nlohmann::json entry) {
  if (!file_.empty() && !file_.parent_path().empty()) {
    std::ofstream out(file_, std::ios::app);
    if (out) out << entry.dump() << '\n';
  }
  // Moved last, because dump above still needs the entry.
  entries_.push_back(std::move(entry));
}

}  // namespace valdrek
