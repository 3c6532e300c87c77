#pragma once
// SavingLoadingTest: the save driver of the game scene. Restores every saveable entity
// when it wakes, and saves them all whenever the application gains or loses focus, is
// paused or quits.
#include "engine/core/class_instance.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class SavingLoadingTest : public Component {
 public:
  static constexpr ClassInstance<SavingLoadingTest> Instance{};
  bool isPaused = false;

  void Awake() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Saves every active entity, then logs "data saved" once the save is in the file.
  void SaveData();
  // Restores every active entity.
  void LoadData();
  // Designers' action: deletes the save file.
  void ClearData();

  static void Reflect(TypeBuilder<SavingLoadingTest>& t);

 private:
  // Whether the save reached the file.
  bool SaveAll();
  bool SaveAndTell();
  void RestoreAll();
};

}  // namespace valdrek
