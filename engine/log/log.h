#pragma once
// The engine log: single lines at three levels, kept in memory so tests can read them,
// and echoed to stderr when asked (the program does, tests do not).
#include <string>
#include <vector>

namespace valdrek {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string message;
};

class Log {
 public:
  void Info(std::string message) { Write(LogLevel::Info, std::move(message)); }
  void Warning(std::string message) { Write(LogLevel::Warning, std::move(message)); }
  void Error(std::string message) { Write(LogLevel::Error, std::move(message)); }
  void Write(LogLevel level, std::string message);

  const std::vector<LogEntry>& entries() const { return entries_; }
  // True when some entry at `level` equals `message` exactly.
  bool Contains(LogLevel level, const std::string& message) const;
  // Number of entries at `level` whose message contains `fragment`.
  int Count(LogLevel level, const std::string& fragment) const;
  void Clear() { entries_.clear(); }
  void SetEcho(bool echo) { echo_ = echo; }

 private:
  std::vector<LogEntry> entries_;
  bool echo_ = false;
};

}  // namespace valdrek
