/*
 * Appends each message to the in-memory list, optionally echoing it first, and answers queries by
 * scanning that list from the start.
 */
#include "engine/log/log.h"

#include <cstdio>

namespace valdrek {

void Log::Write(LogLevel level, std::string message) {
  if (echo_) {
    const char* tag = level == LogLevel::Info      ? "info"
                      : level == LogLevel::Warning ? "warning"
                                                   : "error";
    std::fprintf(stderr, "[%s] %s\n", tag, message.c_str());
  }
  // Has to come after the echo, because the move leaves message without its text to print.
  entries_.push_back({level, std::move(message)});
}

bool Log::Contains(LogLevel level, const std::string& message) const {
  for (const auto& e : entries_)
    if (e.level == level && e.message == message) return true;
  return false;
}

int Log::Count(LogLevel level, const std::string& fragment) const {
  int n = 0;
  for (const auto& e : entries_)
    if (e.level == level && e.message.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace valdrek
