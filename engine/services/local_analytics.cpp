/*
 * Writes each SDK call to a log as a JSON entry and keeps just enough state to report
 * initialisation. Tracking answers go through ServiceCallbacks, so the caller has returned before
 * its callback runs. AnalyticsService installs this implementation by default.
 */
#include "engine/services/local_analytics.h"

#include "engine/services/service_callbacks.h"

namespace valdrek {

namespace {

const char* StatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Complete:
      return "complete";
    case ProgressionStatus::Fail:
      return "fail";
  }
  return "start";
}

}  // namespace

LocalAnalytics::LocalAnalytics(Engine& engine)
    : engine_(engine), log_(AnalyticsLogPath(engine), &engine.log()) {}

void LocalAnalytics::Initialize() {
  ++initialize_calls_;
  initialized_ = true;
  log_.Record({{"sdk", "analytics"}, {"call", "initialize"}});
}

void LocalAnalytics::RequestTrackingAuthorization(
    std::function<void(TrackingAuthorization)> answer) {
  // Recorded before the early return, so a request that gets no answer still appears in the log.
  log_.Record({{"sdk", "analytics"}, {"call", "requestTrackingAuthorization"}});
  if (!trackingAnswer || !answer) return;
  // The answer is fixed at request time; changing trackingAnswer before the next frame affects
  // later requests only.
  const TrackingAuthorization given = *trackingAnswer;
  engine_.Get<ServiceCallbacks>().Post([answer = std::move(answer), given] { answer(given); });
}

void LocalAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& progression) {
  log_.Record({{"sdk", "analytics"},
               {"call", "progression"},
               {"status", StatusName(status)},
               {"progression", progression}});
}

void LocalAnalytics::DesignEvent(const std::string& event, std::optional<float> value) {
  nlohmann::json entry = {{"sdk", "analytics"}, {"call", "design"}, {"event", event}};
  // Without a value the key is left out, which keeps "no value" distinct from 0.
  if (value) entry["value"] = *value;
  log_.Record(std::move(entry));
}

AnalyticsService::AnalyticsService(Engine& engine)
    : EngineModule(engine), sdk_(std::make_unique<LocalAnalytics>(engine)) {}

AnalyticsService::~AnalyticsService() = default;

}  // namespace valdrek
