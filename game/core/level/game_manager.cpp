/*
 * Runs the game scene from set-up to reload. Start reads the stored level numbers, instantiates
 * that level and fades in. Wins and losses wait nextLevelLoadDelay and end in LoadLevel, with a
 * darkening fade before it on the winning side only. LoadLevel saves, clears pools and tweens and
 * loads the same scene again, so outside testing mode the preferences decide which level comes
 * next, and an advance must be stored before the reload.
 */
#include "game/core/level/game_manager.h"

#include <limits>

#include "engine/content/content_library.h"
#include "engine/content/instantiate.h"
#include "engine/content/registration.h"
#include "engine/core/class_instance.h"
#include "engine/core/engine.h"
#include "engine/pool/template_pool.h"
#include "engine/services/analytics.h"
#include "engine/storage/preferences.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/level/game_play_manager.h"
#include "game/core/level/loading_scene_bar.h"
#include "game/core/saving/saving_loading_test.h"

namespace valdrek {

namespace {

// The next number, stopping at the int maximum.
int Next(int number) {
  // Adding 1 to the int maximum would be signed overflow, which is undefined behaviour.
  return number < std::numeric_limits<int>::max() ? number + 1 : number;
}

}  // namespace

void GameManager::Awake() {
  Instance.Claim(*this);
}

void GameManager::Start() {
  Analytics::Get().Initialize();
  EngineSettings& s = Engine::Current().settings();
  s.multiTouchEnabled = false;
  s.screenNeverSleeps = true;
  SpawnNewLevel();
  Time::set_timeScale(1);
  fadeInLevel();
}

GameObject* GameManager::InstantiateLevel(int number) {
  const std::string path = kLevelPathPrefix + std::to_string(number);
  // Number 3 gives the path "Levels/Level 3".
  if (GameObject* tpl = Resources::Load(path)) return &Instantiate(*tpl);
  // A template that exists but cannot be loaded has told why; nothing else is true to add.
  if (TemplateExists(path)) return nullptr;
  // A missing level would leave an empty scene; play the first instead.
  const std::string first = std::string(kLevelPathPrefix) + "1";
  // Template 1 is its own fallback, so a request for it is not tried a second time.
  GameObject* fallback = number != 1 ? Resources::Load(first) : nullptr;
  if (fallback == nullptr) {
    // Stays silent when template 1 exists but did not load, since that load has already reported
    // its error.
    if (number == 1 || !TemplateExists(first))
      Debug::LogError("level template \"" + path + "\" does not exist; no level is set up");
    return nullptr;
  }
  Debug::LogError("level template \"" + path + "\" does not exist; playing \"" + first +
                  "\" instead");
  return &Instantiate(*fallback);
}

void GameManager::SpawnNewLevel() {
  if (spawnedLevel) return;
  gameWin = false;
  hasHitRestart = false;
  if (!isTestingSpawnLevel) {
    Preferences& prefs = Engine::Current().preferences();
    LevelNumber = prefs.GetInt(kCurrentLevelKey);
    levelPathNumber = prefs.GetInt(kLevelPathNumberKey);
    // Past the last template the path number wraps to 1 and is stored, while LevelNumber counts
    // on: with a maximum of 50, a stored 51 plays template 1 again under the higher displayed
    // number.
    if (levelPathNumber > maxLevelNumber) {
      prefs.SetInt(kLevelPathNumberKey, 1);
      levelPathNumber = prefs.GetInt(kLevelPathNumberKey);
    }
    // Covers a zero or negative entry. The correction stays in memory until StoreLevelAdvance
    // writes the number after it.
    if (levelPathNumber <= 0) levelPathNumber = 1;
    levelParent = InstantiateLevel(levelPathNumber);
  }
  if (currentLevelText) currentLevelText->text = std::to_string(LevelNumber);
  // In testing mode the preferences are not read: the numbers set on the component apply, and a
  // level is instantiated only if spawnLevel is set too.
  if (isTestingSpawnLevel && spawnLevel) {
    levelParent = InstantiateLevel(levelPathNumber);
    if (currentLevelText) currentLevelText->text = std::to_string(levelPathNumber);
  }
  spawnedLevel = true;
}

void GameManager::fadeInLevel() {
  if (!blackFade) return;
  Image& fade = *blackFade;
  fade.gameObject().SetActive(true);
  Ref<Image> ref(&fade);
  // The image may be gone when the fade ends, so the callback tests its reference first.
  DOFade(fade, 0.0f, 0.3f).OnComplete([ref] {
    if (ref) ref->gameObject().SetActive(false);
  });
}

void GameManager::StartGame() {
  if (gameStarted || gameOver || gameWin) return;
  gameStarted = true;
}

void GameManager::StoreLevelAdvance() {
  if (levelAdvanceStored_) return;
  levelAdvanceStored_ = true;
  Preferences& prefs = Engine::Current().preferences();
  // Only the entries move on; the fields keep the level being played. With levelPathNumber 7 the
  // entry becomes 8 and the field stays 7.
  prefs.SetInt(kCurrentLevelKey, Next(LevelNumber));
  prefs.SetInt(kLevelPathNumberKey, Next(levelPathNumber));
}

void GameManager::NextLevel() {
  // Stored before the delay and the fade, and so ahead of the reload that reads the numbers.
  StoreLevelAdvance();
  gameWin = true;
  StartCoroutine(delayFadeToNextLevel());
}

// Takes the same way out as NextLevel but stores no advance itself; the reload uses whatever
// numbers the preferences hold by then.
void GameManager::LevelWon() {
  gameWin = true;
  StartCoroutine(delayFadeToNextLevel());
}

Routine GameManager::delayFadeToNextLevel() {
  // A zero delay goes on at once rather than waiting for the next frame.
  if (nextLevelLoadDelay > 0) co_await WaitForSeconds{nextLevelLoadDelay};
  fadeToNewLevel();
}

void GameManager::fadeToNewLevel() {
  if (!blackFade) {
    LoadLevel();
    return;
  }
  Image& fade = *blackFade;
  // The fade-in switched this object off when it finished, so it has to be active again before it
  // can darken the screen.
  fade.gameObject().SetActive(true);
  Ref<GameManager> self(this);
  DOFade(fade, 0.5f, 0.3f).OnComplete([self] {
    if (self) self->LoadLevel();
  });
}

void GameManager::LostGame() {
  gameOver = true;
  StartCoroutine(startToRestartLevel());
}

Routine GameManager::startToRestartLevel() {
  if (nextLevelLoadDelay > 0) co_await WaitForSeconds{nextLevelLoadDelay};
  LoadLevel();
}

void GameManager::LoadLevel() {
  Time::set_timeScale(1);
  if (hasHitRestart) return;
  // Set before the tweens are killed: should a fade's completion callback run during that, its
  // call to LoadLevel stops at the test above.
  hasHitRestart = true;
  // The reloaded scene restores the last save: save now, after the win's resets, so the coins,
  // purchases and ships of this level are not thrown away with it.
  if (SavingLoadingTest* driver = SavingLoadingTest::Instance.get()) driver->SaveData();
  // Must follow the save, which needs the ships of this level still in place.
  despawnAll();
  // The scene loads itself again; its Start then picks the level.
  const int index = Engine::Current().activeScene().buildIndex();
  if (!loadingSceneBar) {
    Debug::LogError("GameManager on '" + gameObject().name() +
                    "': no loadingSceneBar set; the scene is not reloaded");
    return;
  }
  loadingSceneBar->LoadScene(index);
}

bool GameManager::TemplateExists(const std::string& path) {
  // Without a content library every path counts as missing.
  const ContentLibrary* content = Engine::Current().Find<ContentLibrary>();
  return content != nullptr && content->ResourceExists(path);
}

void GameManager::despawnAll() {
  TemplatePool::DespawnAll();
  Tweens::KillAll(true);
}

void GameManager::Reflect(TypeBuilder<GameManager>& t) {
  t.Field("maxLevelNumber", &GameManager::maxLevelNumber)
      .Field("isTestingSpawnLevel", &GameManager::isTestingSpawnLevel)
      .Field("spawnLevel", &GameManager::spawnLevel)
      .Field("LevelNumber", &GameManager::LevelNumber)
      .Field("levelPathNumber", &GameManager::levelPathNumber)
      .Field("currentLevelText", &GameManager::currentLevelText)
      .Field("nextLevelLoadDelay", &GameManager::nextLevelLoadDelay)
      .Field("blackFade", &GameManager::blackFade)
      .Field("loadingSceneBar", &GameManager::loadingSceneBar)
      .Method("StartGame", &GameManager::StartGame)
      .Method("NextLevel", &GameManager::NextLevel)
      .Method("LostGame", &GameManager::LostGame);
}

}  // namespace valdrek
