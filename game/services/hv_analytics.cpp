/*
 * Passes level notices to the publisher's SDK, each one going through TakeLevel first, which
 * refreshes LevelNumber and decides whether anything is sent. The level is read when the notice is
 * raised, so raising it before or after GameManager changes its level gives different numbers.
 */
#include "game/services/hv_analytics.h"

#include <algorithm>

#include "engine/content/registration.h"
#include "engine/core/class_instance.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/services/publisher.h"
#include "game/core/level/game_manager.h"

namespace valdrek {

bool HV_Analytics::TakeLevel() {
  GameManager* gm = GameManager::Instance.get();
  if (gm == nullptr) {
    Debug::LogError("HV_Analytics on '" + gameObject().name() +
                    "': no GameManager in the scene; the level notice is not sent");
    return false;
  }
  // Stored values 0 and 1 both go out as 1, and 7 as 7; GA_sdk_QZ would report that last one as 8.
  LevelNumber = std::max(gm->LevelNumber, 1);
  return true;
}

void HV_Analytics::GA_startedLevel() {
  if (TakeLevel()) Publisher::Get().LevelStarted(LevelNumber);
}

void HV_Analytics::GA_failedLevel() {
  if (TakeLevel()) Publisher::Get().LevelFailed(LevelNumber);
}

void HV_Analytics::GA_CompletedLevel() {
  if (TakeLevel()) Publisher::Get().LevelCompleted(LevelNumber);
}

void HV_Analytics::Reflect(TypeBuilder<HV_Analytics>& t) {
  t.Method("GA_startedLevel", &HV_Analytics::GA_startedLevel)
      .Method("GA_failedLevel", &HV_Analytics::GA_failedLevel)
      .Method("GA_CompletedLevel", &HV_Analytics::GA_CompletedLevel);
}

}  // namespace valdrek
