#pragma once
// GameManager: owns the level numbers and the game scene as a whole. Sets up the level
// that the preference entries name, fades in, and for a next level or a restart darkens
// the screen and reloads the game scene.
#include <string>

#include "engine/core/class_instance.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace valdrek {

class Image;
class LoadingSceneBar;
class Text;
template <class T>
class TypeBuilder;

class GameManager : public Component {
 public:
  static constexpr const char* kLevelPathPrefix = "Levels/Level ";
  static constexpr const char* kCurrentLevelKey = "currentLevel";
  static constexpr const char* kLevelPathNumberKey = "levelPathNumber";

  static constexpr ClassInstance<GameManager> Instance{};

  int maxLevelNumber = 50;
  bool isTestingSpawnLevel = false;
  bool spawnLevel = false;
  int LevelNumber = 0;
  int levelPathNumber = 0;
  bool gameStarted = false;
  bool gameOver = false;
  bool gameWin = false;
  bool hasHitRestart = false;
  Ref<Text> currentLevelText;
  float nextLevelLoadDelay = 0;
  bool spawnedLevel = false;
  Ref<GameObject> levelParent;
  Ref<Image> blackFade;
  Ref<LoadingSceneBar> loadingSceneBar;

  void Awake() override;
  void Start() override;

  void StartGame();
  // Stores the next level numbers and reloads into the next level.
  void NextLevel();
  // Stores the next level numbers (each saturating at the int maximum), once per scene: the
  // first of NextLevel and a save after the win does it.
  void StoreLevelAdvance();
  // Reloads the same level.
  void LostGame();
  void LevelWon();
  void loose() { LostGame(); }
  void LoadLevel();
  void despawnAll();

  static void Reflect(TypeBuilder<GameManager>& t);

 private:
  void SpawnNewLevel();
  // Instantiates the template of this number; a missing one plays template 1 instead, a
  // broken one (its load has told why) none.
  GameObject* InstantiateLevel(int number);
  static bool TemplateExists(const std::string& path);
  void fadeInLevel();
  void fadeToNewLevel();
  Routine delayFadeToNextLevel();
  Routine startToRestartLevel();

  bool levelAdvanceStored_ = false;
};

}  // namespace valdrek
