#pragma once
// The mobile analytics SDK as the game uses it: initialisation, the tracking-authorisation
// request, progression events and design events. The one implementation is LocalAnalytics,
// which records every call in "analytics.jsonl" in the data folder.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"

namespace valdrek {

enum class ProgressionStatus { Start, Complete, Fail };

// The four answers to a tracking-authorisation request.
enum class TrackingAuthorization { NotDetermined, Restricted, Denied, Authorized };

// Whoever asks for tracking authorisation hears one of these four.
class TrackingAuthorizationListener {
 public:
  virtual ~TrackingAuthorizationListener() = default;
  virtual void TrackingNotDetermined() = 0;
  virtual void TrackingRestricted() = 0;
  virtual void TrackingDenied() = 0;
  virtual void TrackingAuthorized() = 0;

  // The call that `answer` names.
  void Answer(TrackingAuthorization answer) {
    switch (answer) {
      case TrackingAuthorization::NotDetermined:
        return TrackingNotDetermined();
      case TrackingAuthorization::Restricted:
        return TrackingRestricted();
      case TrackingAuthorization::Denied:
        return TrackingDenied();
      case TrackingAuthorization::Authorized:
        return TrackingAuthorized();
    }
  }
};

class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  // The answer comes on the main thread in a later frame, or never.
  virtual void RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> answer) = 0;
  virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
  virtual void DesignEvent(const std::string& event, std::optional<float> value = std::nullopt) = 0;
};

// The engine's analytics SDK (a LocalAnalytics unless replaced).
class AnalyticsService : public EngineModule {
 public:
  explicit AnalyticsService(Engine& engine);
  ~AnalyticsService() override;

  AnalyticsSdk& sdk() { return *sdk_; }
  void Use(std::unique_ptr<AnalyticsSdk> sdk) { sdk_ = std::move(sdk); }

 private:
  std::unique_ptr<AnalyticsSdk> sdk_;
};

// Class-wide access through the current engine.
struct Analytics {
  static AnalyticsSdk& Get() { return Engine::Current().Get<AnalyticsService>().sdk(); }
};

}  // namespace valdrek
