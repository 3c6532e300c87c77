#pragma once
// The mobile analytics layer: initialisation and the events the game sends. Everything
// asked is recorded in "analytics.jsonl" in the data folder.
#include <string>

#include "engine/core/engine.h"
#include "engine/services/service_log.h"

namespace valdrek {

enum class ProgressionStatus { Start, Complete, Fail };

class AnalyticsService : public EngineModule {
 public:
  explicit AnalyticsService(Engine& engine);

  void Initialize();
  bool IsInitialized() const { return initialized_; }
  int initializeCalls() const { return initialize_calls_; }
  void ProgressionEvent(ProgressionStatus status, const std::string& level);
  void DesignEvent(const std::string& event);
  const ServiceLog& log() const { return log_; }

 private:
  ServiceLog log_;
  bool initialized_ = false;
  int initialize_calls_ = 0;
};

// Class-wide access through the current engine.
struct Analytics {
  static AnalyticsService& Get() { return Engine::Current().Get<AnalyticsService>(); }
};

}  // namespace valdrek
