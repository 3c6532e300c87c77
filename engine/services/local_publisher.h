#pragma once
// LocalPublisher: the publisher's SDK kept on this machine. Its calls are JSON lines of
// "analytics.jsonl" in the data folder ({"sdk": "publisher", "call": ...}). It is ready once
// initialised: every initialisation reports ready to the listeners at the start of the next
// frame. No network traffic.
#include <functional>
#include <vector>

#include "engine/services/publisher.h"
#include "engine/services/service_log.h"

namespace valdrek {

class LocalPublisher : public PublisherSdk {
 public:
  explicit LocalPublisher(Engine& engine);

  int AddReadyListener(std::function<void()> listener) override;
  void RemoveReadyListener(int id) override;
  void Initialize() override;
  bool IsReady() const override { return ready_; }
  void LevelStarted(int64_t level) override;
  void LevelCompleted(int64_t level) override;
  void LevelFailed(int64_t level) override;

  int readyListeners() const { return static_cast<int>(listeners_.size()); }
  const ServiceLog& log() const { return log_; }

 private:
  struct Listener {
    int id;
    std::function<void()> fn;
  };
  void ReportReady();
  void Notice(const char* call, int64_t level);

  Engine& engine_;
  ServiceLog log_;
  std::vector<Listener> listeners_;
  int next_id_ = 1;
  bool ready_ = false;
};

}  // namespace valdrek
