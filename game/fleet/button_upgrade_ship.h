#pragma once
// Button_UpgradeShip: raises the weapon level of one ship level for diamonds. It shows its
// price, its purchase level as a number and a percentage, and a bar that is full at 100.
// Its level is not saved; the weapon level it raised is.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/numbers/large_number.h"

namespace valdrek {

class Button;
class Image;
class Text;
class XPData;
template <class T>
class TypeBuilder;

class Button_UpgradeShip : public Component {
 public:
  static constexpr const char* percS = "%";

  Ref<Text> costText;
  Ref<Text> levelText;
  Ref<Text> shipNameText;
  Ref<Text> progressText;
  Ref<Button> button;
  LargeNumber costValue = 0;
  // Besides the price curve, its shipName and weaponIndex name the ship level upgraded.
  Ref<XPData> buttonData;
  Ref<Image> progressBar;
  int buttonLevel = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;

  bool hasEnoughDiamonds();
  void doButtonClick();
  void upgradeShip();

  // The save operations of the saveable buttons; the save driver never reaches this one.
  std::string ID();
  void CaptureState();
  void RestoreState();

  static void Reflect(TypeBuilder<Button_UpgradeShip>& t);

 private:
  int listener_ = 0;
};

}  // namespace valdrek
