#pragma once
// GamePlayManager: the state of one level — started, won, lost — and its three events.
// At a win it resets the add-ship and merge prices, then announces the win 1.5 s later.
#include "engine/core/bound_event.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace valdrek {

class Button_AddShip;
class Button_Merge;
class Image;
class ShipManager;
class Text;

class GamePlayManager : public Component {
 public:
  static Ref<GamePlayManager> Instance;

  bool hasGameStarted = false;
  bool hasLevelLost = false;
  bool hasWonLevel = false;
  BoundEvent levelStartEvent;
  BoundEvent levelWonEvent;
  BoundEvent levelLostEvent;
  Ref<Image> planetHealthBar;
  Ref<Text> healthText;
  Ref<ShipManager> shipManager;
  Ref<Button_AddShip> button_AddShip;
  Ref<Button_Merge> button_Merge;

  void Awake() override;
  // The first call fixes the frame rate at 60 and raises levelStartEvent.
  void StartGame();
  // The win: once per level.
  void levelWon();
  void levelLost();

 private:
  Routine delayWin();
};

}  // namespace valdrek
