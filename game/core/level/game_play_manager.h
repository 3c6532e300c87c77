#pragma once
// GamePlayManager: the state of one level — started, won, lost — and its three events.
// At a win it resets the add-ship and merge prices, then announces the win 1.5 s later.
#include "engine/core/bound_event.h"
#include "engine/core/class_instance.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace valdrek {

class Image;
class PurchaseLevelButton;
class Text;
class WinReset;
template <class T>
class TypeBuilder;

class GamePlayManager : public Component {
 public:
  static constexpr ClassInstance<GamePlayManager> Instance{};

  bool hasGameStarted = false;
  bool hasLevelLost = false;
  bool hasWonLevel = false;
  BoundEvent levelStartEvent;
  BoundEvent levelWonEvent;
  BoundEvent levelLostEvent;
  Ref<Image> planetHealthBar;
  Ref<Text> healthText;
  // The fleet's ShipManager and its add-ship and merge buttons.
  Ref<WinReset> shipManager;
  Ref<PurchaseLevelButton> button_AddShip;
  Ref<PurchaseLevelButton> button_Merge;

  void Awake() override;
  // The first call fixes the frame rate at 60 and raises levelStartEvent.
  void StartGame();
  // The win: once per level.
  void levelWon();
  void levelLost();

  static void Reflect(TypeBuilder<GamePlayManager>& t);

 private:
  Routine delayWin();
};

}  // namespace valdrek
