#pragma once
// Button_Power: buys more power. Priced and pressed like the add-ship button; its click
// event raises the power multiplier. Its level is not saved: every scene load prices level 0
// again, while the multiplier it raised is kept by the weapon progression.
#include <string>

#include "engine/core/bound_event.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/numbers/large_number.h"

namespace valdrek {

class Button;
class Text;
class XPData;
template <class T>
class TypeBuilder;

class Button_Power : public Component {
 public:
  Ref<Text> costText;
  Ref<Button> button;
  LargeNumber costValue = 0;
  Ref<XPData> buttonData;
  BoundEvent buttonClickEvent;
  int buttonLevel = 0;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  bool hasEnoughMoney();
  void doButtonClick();

  // The save operations of the saveable buttons; the save driver never reaches this one.
  std::string ID();
  void CaptureState();
  void RestoreState();

  static void Reflect(TypeBuilder<Button_Power>& t);

 private:
  int listener_ = 0;
};

}  // namespace valdrek
