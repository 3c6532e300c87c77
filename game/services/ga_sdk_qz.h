#pragma once
// GA_sdk_QZ: the analytics SDK glue. Initialises the SDK at its start step (on iPhones only
// once the tracking-authorisation answer comes, whichever it is) and reports level progress
// as "Level " followed by the stored level value plus one.
#include <string>

#include "engine/core/component.h"
#include "engine/services/analytics.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class GA_sdk_QZ : public Component, public TrackingAuthorizationListener {
 public:
  static constexpr const char* levelS = "Level ";

  void Start() override;

  void GA_startedLevel();
  void GA_failedLevel();
  void GA_CompletedLevel();

  // Every answer initialises the SDK.
  void TrackingNotDetermined() override;
  void TrackingRestricted() override;
  void TrackingDenied() override;
  void TrackingAuthorized() override;

  int levelNumber() const { return LevelNumber; }

  static void Reflect(TypeBuilder<GA_sdk_QZ>& t);

 private:
  void Progression(ProgressionStatus status);

  int LevelNumber = 0;
};

}  // namespace valdrek
