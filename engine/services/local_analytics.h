#pragma once
// LocalAnalytics: the analytics SDK kept on this machine. Every call becomes one JSON line
// of "analytics.jsonl" in the data folder ({"sdk": "analytics", "call": ...}); nothing goes
// over the network. A tracking request is answered in the next frame with `trackingAnswer`
// (authorised unless a test says otherwise; none means no answer ever comes).
#include <optional>

#include "engine/services/analytics.h"
#include "engine/services/service_log.h"

namespace valdrek {

class LocalAnalytics : public AnalyticsSdk {
 public:
  explicit LocalAnalytics(Engine& engine);

  void Initialize() override;
  bool IsInitialized() const override { return initialized_; }
  void RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> answer) override;
  void ProgressionEvent(ProgressionStatus status, const std::string& progression) override;
  void DesignEvent(const std::string& event, std::optional<float> value = std::nullopt) override;

  int initializeCalls() const { return initialize_calls_; }
  std::optional<TrackingAuthorization> trackingAnswer = TrackingAuthorization::Authorized;
  const ServiceLog& log() const { return log_; }

 private:
  Engine& engine_;
  ServiceLog log_;
  bool initialized_ = false;
  int initialize_calls_ = 0;
};

}  // namespace valdrek
