/*
 * Adds income to the wallet's amounts and carries them, with the reward multiplier, to and from
 * the save file. Awake claims the shared instance, and Start fetches the progression manager whose
 * multiplier addCoins reads at each credit. CaptureState and RestoreState build the same keys, so
 * the two must change together.
 */
#include "game/core/economy/currency_data.h"

#include "engine/content/registration.h"
#include "engine/core/class_instance.h"
#include "engine/core/engine.h"
#include "engine/storage/save_file.h"
#include "game/core/economy/weapon_upgrade_manager.h"
#include "game/core/saving/saved_values.h"

namespace valdrek {

void CurrencyData::Awake() {
  Instance.Claim(*this);
}

void CurrencyData::Start() {
  // Read here because WeaponUpgradeManager claims its instance in Awake; while this reference is
  // null, coins are credited without the power multiplier.
  weaponUpgradeManager = WeaponUpgradeManager::Instance;
}

void CurrencyData::addCoins(LargeNumber amount) {
  // Without a progression manager the multiplier is taken as 1.
  const float multiplier =
      weaponUpgradeManager ? weaponUpgradeManager->GlobalDamageMultiplier : 1.0f;
  LargeNumber credit = amount * LargeNumber(multiplier);
  // The flag guards the factor, whose default of 0 would wipe out the credit. An amount of 100
  // with a multiplier of 1.5 and an active reward of 2 adds 300.
  if (CoinMultiplier_Reward_Active) credit = credit * LargeNumber(CoinMultiplier_Reward);
  Coins = Coins + credit;
}

void CurrencyData::addDiamonds(LargeNumber amount) {
  Diamonds = Diamonds + amount;
}

void CurrencyData::addPlanetParts(LargeNumber amount) {
  planetParts = planetParts + amount;
}

void CurrencyData::AddTestCoins() {
  // Goes through addCoins, so the multipliers apply to the coins, while the diamonds below arrive
  // as exactly 100000.
  addCoins(LargeNumber(1000000));
  addDiamonds(LargeNumber(100000));
}

// Leaves the amounts in memory as they are, so a later CaptureState hands them to the save file
// again.
void CurrencyData::deleteSave() {
  Engine::Current().saveFile().DeleteFile();
}

void CurrencyData::CaptureState() {
  SaveFile& f = Engine::Current().saveFile();
  const std::string id = ID();
  f.SaveLargeNumber(id + "Coins", Coins);
  f.SaveFloat(id + "CoinMultiplier_Reward", CoinMultiplier_Reward);
  f.SaveBool(id + "CoinMultiplier_Reward_Active", CoinMultiplier_Reward_Active);
  f.SaveLargeNumber(id + "Diamonds", Diamonds);
  f.SaveLargeNumber(id + "planetParts", planetParts);
}

// Each value is restored on its own: one that yields no result keeps what the field holds now and
// does not stop the others.
void CurrencyData::RestoreState() {
  SaveFile& f = Engine::Current().saveFile();
  const std::string id = ID();
  // The game never writes a negative amount, nor a factor that is negative or not finite.
  if (auto v = LoadAmount(f, id + "Coins")) Coins = *v;
  if (auto v = LoadFactor(f, id + "CoinMultiplier_Reward")) CoinMultiplier_Reward = *v;
  if (auto v = f.LoadBool(id + "CoinMultiplier_Reward_Active")) CoinMultiplier_Reward_Active = *v;
  if (auto v = LoadAmount(f, id + "Diamonds")) Diamonds = *v;
  if (auto v = LoadAmount(f, id + "planetParts")) planetParts = *v;
}

void CurrencyData::Reflect(TypeBuilder<CurrencyData>& t) {
  t.Field("Coins", &CurrencyData::Coins)
      .Field("CoinMultiplier_Reward", &CurrencyData::CoinMultiplier_Reward)
      .Field("CoinMultiplier_Reward_Active", &CurrencyData::CoinMultiplier_Reward_Active)
      .Field("Diamonds", &CurrencyData::Diamonds)
      .Field("planetParts", &CurrencyData::planetParts)
      .Method("AddTestCoins", &CurrencyData::AddTestCoins)
      .Method("deleteSave", &CurrencyData::deleteSave);
}

}  // namespace valdrek
