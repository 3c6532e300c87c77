/*
 * Stands in for the publisher SDK by logging its calls and telling listeners when it is ready.
 * Initialize only posts the report; ReportReady then sets the flag and runs the listeners from the
 * callback queue. PublisherService installs this implementation by default.
 */
#include "engine/services/local_publisher.h"

#include <algorithm>

#include "engine/services/service_callbacks.h"

namespace valdrek {

// Uses the same log path as LocalAnalytics; the "sdk" value tells their entries apart.
LocalPublisher::LocalPublisher(Engine& engine)
    : engine_(engine), log_(AnalyticsLogPath(engine), &engine.log()) {}

int LocalPublisher::AddReadyListener(std::function<void()> listener) {
  // Ids run 1, 2, 3 and are not reused after removal, so an old id cannot remove a newer listener.
  listeners_.push_back({next_id_, std::move(listener)});
  return next_id_++;
}

void LocalPublisher::RemoveReadyListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void LocalPublisher::Initialize() {
  log_.Record({{"sdk", "publisher"}, {"call", "initialize"}});
  engine_.Get<ServiceCallbacks>().Post([this] { ReportReady(); });
}

void LocalPublisher::ReportReady() {
  // Set before the listeners run, so IsReady() is already true inside them.
  ready_ = true;
  log_.Record({{"sdk", "publisher"}, {"call", "ready"}});
  // A listener may remove itself or others while it runs.
  std::vector<int> ids;
  // Taken once up front: a listener added during the loop waits for the next report.
  for (const Listener& l : listeners_) ids.push_back(l.id);
  for (int id : ids) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [id](const Listener& l) { return l.id == id; });
    if (it == listeners_.end()) continue;
    // Runs a copy, because a listener that removes itself would otherwise destroy the function
    // being executed.
    std::function<void()> fn = it->fn;
    if (fn) fn();
  }
}

void LocalPublisher::Notice(const char* call, int64_t level) {
  log_.Record({{"sdk", "publisher"}, {"call", call}, {"level", level}});
}

void LocalPublisher::LevelStarted(int64_t level) {
  Notice("levelStarted", level);
}

void LocalPublisher::LevelCompleted(int64_t level) {
  Notice("levelCompleted", level);
}

void LocalPublisher::LevelFailed(int64_t level) {
  Notice("levelFailed", level);
}

PublisherService::PublisherService(Engine& engine)
    : EngineModule(engine), sdk_(std::make_unique<LocalPublisher>(engine)) {}

PublisherService::~PublisherService() = default;

}  // namespace valdrek
