/*
 * Starts the analytics SDK and turns level notices into progression events. The three public level
 * methods differ only in the status they hand to Progression, which reads the level from
 * GameManager at that moment. LevelNumber therefore holds the level of the last notice sent, and 0
 * before the first.
 */
#include "game/services/ga_sdk_qz.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/content/registration.h"
#include "engine/core/class_instance.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/core/level/game_manager.h"

namespace valdrek {

void GA_sdk_QZ::Start() {
  if (Engine::Current().settings().platform == RuntimePlatform::IPhone) {
    Ref<GA_sdk_QZ> self(this);
    Analytics::Get().RequestTrackingAuthorization([self](TrackingAuthorization answer) {
      if (self) self->Answer(answer);
    });
    // Without this return an iPhone would initialise the SDK before the player has answered.
    return;
  }
  Analytics::Get().Initialize();
}

void GA_sdk_QZ::TrackingNotDetermined() {
  Analytics::Get().Initialize();
}

void GA_sdk_QZ::TrackingRestricted() {
  Analytics::Get().Initialize();
}

void GA_sdk_QZ::TrackingDenied() {
  Analytics::Get().Initialize();
}

void GA_sdk_QZ::TrackingAuthorized() {
  Analytics::Get().Initialize();
}

void GA_sdk_QZ::GA_startedLevel() {
  Progression(ProgressionStatus::Start);
}

void GA_sdk_QZ::GA_failedLevel() {
  Progression(ProgressionStatus::Fail);
}

void GA_sdk_QZ::GA_CompletedLevel() {
  Progression(ProgressionStatus::Complete);
}

void GA_sdk_QZ::Progression(ProgressionStatus status) {
  GameManager* gm = GameManager::Instance.get();
  // A missing manager drops the event and leaves LevelNumber at its last value.
  if (gm == nullptr) {
    Debug::LogError("GA_sdk_QZ on '" + gameObject().name() +
                    "': no GameManager in the scene; the level event is not sent");
    return;
  }
  // A stored level at the int maximum still names the next level without overflowing.
  const int64_t shown = static_cast<int64_t>(gm->LevelNumber) + 1;
  // Only the kept copy is capped; the event text uses the wider value. A stored 4 gives 5 and
  // "Level 5", while a stored 2147483647 keeps 2147483647 but sends "Level 2147483648".
  LevelNumber = static_cast<int>(std::min<int64_t>(shown, std::numeric_limits<int>::max()));
  Analytics::Get().ProgressionEvent(status, levelS + std::to_string(shown));
}

void GA_sdk_QZ::Reflect(TypeBuilder<GA_sdk_QZ>& t) {
  t.Method("GA_startedLevel", &GA_sdk_QZ::GA_startedLevel)
      .Method("GA_failedLevel", &GA_sdk_QZ::GA_failedLevel)
      .Method("GA_CompletedLevel", &GA_sdk_QZ::GA_CompletedLevel);
}

}  // namespace valdrek
