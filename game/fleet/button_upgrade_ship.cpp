/*
 * Sells levels of one ship for diamonds and shows the level as text and as a progress bar.
 * hasEnoughDiamonds is the shared step: late updates use it to redraw the labels and set whether
 * the button can be pressed, and a click uses it to fix the price before paying. The purchase then
 * goes to WeaponUpgradeManager under the weaponIndex from buttonData, and the button's own level
 * rises last.
 */
#include "game/fleet/button_upgrade_ship.h"

#include <algorithm>

#include "engine/content/registration.h"
#include "engine/core/class_instance.h"
#include "engine/core/engine.h"
#include "engine/storage/save_file.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/economy/currency_data.h"
#include "game/core/economy/progress_level.h"
#include "game/core/economy/purchase_price.h"
#include "game/core/economy/weapon_upgrade_manager.h"
#include "game/core/economy/xp_data.h"
#include "game/core/saving/i_saveable.h"

namespace valdrek {

void Button_UpgradeShip::OnEnable() {
  if (button) listener_ = button->onClick.AddListener([this] { doButtonClick(); });
}

void Button_UpgradeShip::OnDisable() {
  // The zero test skips removal when OnEnable registered nothing, for example because no button
  // was set then.
  if (button && listener_ != 0) button->onClick.RemoveListener(listener_);
  listener_ = 0;
}

// The name is written once here; unlike the price and level it is not refreshed each frame.
void Button_UpgradeShip::Start() {
  if (shipNameText && buttonData) shipNameText->text = buttonData->shipName;
}

void Button_UpgradeShip::LateUpdate() {
  const bool enough = hasEnoughDiamonds();
  if (button) button->interactable = enough;
}

// Not a plain query: it overwrites costValue and the labels on each call, and does so before
// looking at the wallet, so the display stays current even without one.
bool Button_UpgradeShip::hasEnoughDiamonds() {
  costValue = PriceAt(buttonData.get(), buttonLevel);
  ShowPrice(costText.get(), costValue);
  const std::string level = std::to_string(buttonLevel);
  if (levelText) levelText->text = level;
  // At level 37 this shows 37 followed by percS, and the bar below is filled to 0.37; at 250 the
  // bar stays at 1.
  if (progressText) progressText->text = level + percS;
  // Full from level 100 on.
  if (progressBar)
    progressBar->fillAmount = std::min(1.0f, static_cast<float>(buttonLevel) / 100.0f);
  const CurrencyData* wallet = CurrencyData::Instance.get();
  return wallet != nullptr && Covers(wallet->Diamonds, costValue);
}

void Button_UpgradeShip::doButtonClick() {
  // Repeats the check at the moment of the click, since the balance may have changed since the
  // last late update; passing it also proves the wallet exists.
  if (!hasEnoughDiamonds()) return;
  CurrencyData& wallet = *CurrencyData::Instance;
  wallet.Diamonds = wallet.Diamonds - costValue;
  upgradeShip();
  buttonLevel = LevelUp(buttonLevel);
}

void Button_UpgradeShip::upgradeShip() {
  WeaponUpgradeManager* upgrades = WeaponUpgradeManager::Instance.get();
  if (upgrades != nullptr && buttonData) upgrades->AddShipLevel(buttonData->weaponIndex);
}

std::string Button_UpgradeShip::ID() {
  return SaveableIdOf(*this);
}

void Button_UpgradeShip::CaptureState() {
  // The key is the entity's id followed by the field name, so two components on one object that
  // both save a buttonLevel would share one entry.
  Engine::Current().saveFile().SaveInt(ID() + "buttonLevel", buttonLevel);
}

void Button_UpgradeShip::RestoreState() {
  if (auto v = Engine::Current().saveFile().LoadInt(ID() + "buttonLevel")) buttonLevel = *v;
}

void Button_UpgradeShip::Reflect(TypeBuilder<Button_UpgradeShip>& t) {
  t.Field("costText", &Button_UpgradeShip::costText)
      .Field("levelText", &Button_UpgradeShip::levelText)
      .Field("shipNameText", &Button_UpgradeShip::shipNameText)
      .Field("progressText", &Button_UpgradeShip::progressText)
      .Field("button", &Button_UpgradeShip::button)
      .Field("buttonData", &Button_UpgradeShip::buttonData)
      .Field("progressBar", &Button_UpgradeShip::progressBar)
      .Field("buttonLevel", &Button_UpgradeShip::buttonLevel)
      .Method("doButtonClick", &Button_UpgradeShip::doButtonClick);
}

}  // namespace valdrek
