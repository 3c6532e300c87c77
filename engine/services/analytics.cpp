/*
 * Writes each analytics call as a record in a local log. Events are recorded whether or not
 * Initialize() has run, and repeated initialisation is counted and recorded again.
 */
#include "engine/services/analytics.h"

namespace valdrek {

AnalyticsService::AnalyticsService(Engine& engine)
    : EngineModule(engine),
      log_(engine.dataDir().empty() ? std::filesystem::path()
                                    : engine.dataDir() / "analytics.jsonl") {}

void AnalyticsService::Initialize() {
  ++initialize_calls_;
  initialized_ = true;
  log_.Record({{"call", "initialize"}});
}

void AnalyticsService::ProgressionEvent(ProgressionStatus status, const std::string& level) {
  const char* s = status == ProgressionStatus::Start      ? "start"
                  : status == ProgressionStatus::Complete ? "complete"
                                                          : "fail";
  log_.Record({{"call", "progression"}, {"status", s}, {"level", level}});
}

void AnalyticsService::DesignEvent(const std::string& event) {
  log_.Record({{"call", "design"}, {"event", event}});
}

}  // namespace valdrek
