/*
 * Each entry goes to the file first and then into memory whether or not the write succeeded, so a
 * failing disk does not lose the in-memory record. Append returns a failure as text, and failing_
 * reduces a run of failures to one log line.
 */
#include "engine/services/service_log.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/engine.h"

namespace valdrek {

std::filesystem::path AnalyticsLogPath(const Engine& engine) {
  return engine.dataDir().empty() ? std::filesystem::path() : engine.dataDir() / "analytics.jsonl";
}

void ServiceLog::Record(nlohmann::json entry) {
  if (!file_.empty() && !file_.parent_path().empty()) {
    const std::string why = Append(entry.dump() + '\n');
    if (why.empty()) {
      failing_ = false;
    } else if (!failing_) {
      failing_ = true;
      if (log_ != nullptr) log_->Error("analytics log " + file_.string() + ": " + why);
    }
  }
  entries_.push_back(std::move(entry));
}

std::string ServiceLog::Append(const std::string& line) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(file_, ec);
  // With 1048500 bytes on disk, a 100-byte line rotates first. An empty file is not rotated, so a
  // single oversized line is still written.
  if (!ec && size + line.size() > kRotateBytes && size > 0) {
    std::filesystem::path previous = file_;
    previous += ".1";
    std::filesystem::rename(file_, previous, ec);
    if (ec) return "could not be rotated (" + ec.message() + ")";
  }
  errno = 0;
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  if (!out) return std::string("could not be opened (") + std::strerror(errno) + ")";
  out << line;
  out.flush();
  if (!out) return "could not be written (" + std::string(std::strerror(errno)) + ")";
  return {};
}

}  // namespace valdrek
