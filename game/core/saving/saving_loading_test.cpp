#include "game/core/saving/saving_loading_test.h"

#include "engine/content/registration.h"
#include "engine/core/class_instance.h"
#include "engine/core/engine.h"
#include "engine/numbers/number_format.h"
#include "engine/storage/save_file.h"
#include "game/core/level/game_manager.h"
#include "game/core/level/game_play_manager.h"
#include "game/core/saving/saveable_entity.h"

namespace valdrek {

void SavingLoadingTest::Awake() {
  Instance.Claim(*this);
  // A second copy still restores, as the first one did.
  LoadData();
}

void SavingLoadingTest::OnApplicationFocus(bool focused) {
  isPaused = !focused;
  SaveData();
}

void SavingLoadingTest::OnApplicationPause(bool paused) {
  if (paused) SaveData();
}

void SavingLoadingTest::OnApplicationQuit() {
  // A save that did not reach the file is not announced as saved; the file said why.
  if (!SaveAndTell()) return;
  Debug::Log("Application ending after " + FormatFloatGeneral(Time::time()) +
             " seconds...DATA SAVED");
}

void SavingLoadingTest::SaveData() {
  SaveAndTell();
}

bool SavingLoadingTest::SaveAndTell() {
  if (!SaveAll()) return false;
  Debug::Log("data saved");
  return true;
}

void SavingLoadingTest::LoadData() {
  RestoreAll();
}

void SavingLoadingTest::ClearData() {
  Engine::Current().saveFile().DeleteFile();
}

bool SavingLoadingTest::SaveAll() {
  SaveFile& file = Engine::Current().saveFile();
  // One transaction: a crash mid-save leaves the previous save whole.
  file.Begin();
  for (SaveableEntity* e : Engine::Current().FindObjectsOfType<SaveableEntity>()) e->CaptureState();
  if (!file.Commit()) return false;
  // From the win on the save holds the level's resets (the fleet emptied, the prices at
  // their first level): it belongs to the next level, so the level advance goes with it.
  const GamePlayManager* play = GamePlayManager::Instance.get();
  if (play != nullptr && play->hasWonLevel) {
    if (GameManager* game = GameManager::Instance.get()) game->StoreLevelAdvance();
  }
  return true;
}

void SavingLoadingTest::RestoreAll() {
  for (SaveableEntity* e : Engine::Current().FindObjectsOfType<SaveableEntity>()) e->RestoreState();
}

void SavingLoadingTest::Reflect(TypeBuilder<SavingLoadingTest>& t) {
  t.Method("SaveData", &SavingLoadingTest::SaveData)
      .Method("LoadData", &SavingLoadingTest::LoadData)
      .Method("ClearData", &SavingLoadingTest::ClearData);
}

}  // namespace valdrek
