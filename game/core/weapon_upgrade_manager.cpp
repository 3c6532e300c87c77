/*
 * Keeps one level per weapon index and turns it into damage, radius, depth and income by reading
 * that index's curve assets. Damage is also scaled by one global factor, which is derived from its
 * own level and is not saved itself. Upgrades only raise the levels, and the getters look them up
 * on each call, so a new level counts from the next hit. The levels travel through the save file
 * under keys that start with the component's ID.
 */
#include "game/core/weapon_upgrade_manager.h"

#include "engine/core/engine.h"
#include "engine/numbers/number_format.h"
#include "engine/storage/save_file.h"
#include "engine/ui/text.h"
#include "game/core/currency_data.h"
#include "game/core/pool_manager.h"
#include "game/core/weapon_data.h"
#include "game/core/xp_data.h"

namespace valdrek {

Ref<WeaponUpgradeManager> WeaponUpgradeManager::Instance;

void WeaponUpgradeManager::Awake() {
  if (Instance) {
    // The first instance stays in charge: a duplicate destroys its own object and leaves Instance
    // untouched.
    Destroy(gameObject());
    return;
  }
  Instance = this;
}

void WeaponUpgradeManager::Start() {
  currencyData = CurrencyData::Instance;
  poolManager = PoolManager::Instance;
  // Turns the level into the factor. A level restored during Awake, as the save driver does it, is
  // already in place here.
  CalculateDamageMultilpier();
}

bool WeaponUpgradeManager::ValidIndex(int i, const char* what) {
  const auto n = static_cast<int>(weaponDataLists.size());
  // Tests against the level list only. The asset lists may be shorter or hold gaps, so the getters
  // check those themselves.
  if (i >= 0 && i < n) return true;
  Debug::LogError(std::string("WeaponUpgradeManager: weapon index ") + std::to_string(i) +
                  " out of range for " + what);
  return false;
}

LargeNumber WeaponUpgradeManager::GetDamageValue(int i) {
  if (!ValidIndex(i, "damage") || i >= static_cast<int>(damageData.size()) || !damageData[i]) return 0;
  const auto idx = static_cast<size_t>(i);
  return damageData[idx]->GetXP(weaponDataLists[idx].weaponLevel) * LargeNumber(GlobalDamageMultiplier);
}

float WeaponUpgradeManager::GetRadius(int i) {
  if (!ValidIndex(i, "radius") || i >= static_cast<int>(weaponData.size()) || !weaponData[i]) return 0;
  return weaponData[static_cast<size_t>(i)]->GetRadius(weaponDataLists[static_cast<size_t>(i)].weaponLevel);
}

float WeaponUpgradeManager::GetDepth(int i) {
  if (!ValidIndex(i, "depth") || i >= static_cast<int>(weaponData.size()) || !weaponData[i]) return 0;
  return weaponData[static_cast<size_t>(i)]->GetDepth(weaponDataLists[static_cast<size_t>(i)].weaponLevel);
}

void WeaponUpgradeManager::EarnMoney(int i, Vector3 pos) {
  if (!ValidIndex(i, "income") || i >= static_cast<int>(incomeData.size()) || !incomeData[i]) return;
  const auto idx = static_cast<size_t>(i);
  const LargeNumber income = incomeData[idx]->GetXP(weaponDataLists[idx].weaponLevel);
  if (currencyData) currencyData->addCoins(income);
  if (poolManager) poolManager->spawnIncomeText(income * LargeNumber(GlobalDamageMultiplier), pos);
  // Reached only with a valid index and an income asset; without them no diamond is rolled either.
  EarnDiamond(pos);
}

void WeaponUpgradeManager::EarnDiamond(Vector3 pos) {
  const float r = Random::value();
  // With a chance of 0.05 a roll of 0.03 pays and a roll of 0.2 ends here.
  if (r > diamondChance) return;
  const int n = Random::Range(1, 5);
  if (currencyData) currencyData->addDiamonds(LargeNumber(n));
  if (poolManager) poolManager->spawnDiamond(pos, false);
}

void WeaponUpgradeManager::AddShipLevel(int i) {
  if (!ValidIndex(i, "upgrade")) return;
  weaponDataLists[static_cast<size_t>(i)].weaponLevel += 1;
}

void WeaponUpgradeManager::AddToDamageMultiplier() {
  GlobalDamageMultiplierLevel += 1;
  CalculateDamageMultilpier();
}

void WeaponUpgradeManager::CalculateDamageMultilpier() {
  // With a step of 0.5, level 3 gives 0.5 * 3 + 1 = 2.5, shown as "x2.5". Level 0 gives 1 and
  // leaves damage unscaled.
  GlobalDamageMultiplier = DamageMultiplierToAdd * static_cast<float>(GlobalDamageMultiplierLevel) + 1.0f;
  if (damageMultiplierText) damageMultiplierText->text = "x" + FormatFloatGeneral(GlobalDamageMultiplier);
}

void WeaponUpgradeManager::CaptureState() {
  SaveFile& f = Engine::Current().saveFile();
  nlohmann::json levels = nlohmann::json::array();
  // The position in the array is the weapon index, so the order must not change.
  for (const auto& w : weaponDataLists) levels.push_back({{"weaponLevel", w.weaponLevel}});
  f.SaveRecords(ID() + "weaponDataLists", levels);
  f.SaveInt(ID() + "GlobalDamageMultiplierLevel", GlobalDamageMultiplierLevel);
}

void WeaponUpgradeManager::RestoreState() {
  SaveFile& f = Engine::Current().saveFile();
  if (auto v = f.LoadRecords(ID() + "weaponDataLists")) {
    std::vector<WeaponDataList> restored;
    for (const auto& rec : *v) {
      WeaponDataList w;
      if (rec.is_object() && rec.contains("weaponLevel") && rec["weaponLevel"].is_number_integer())
        w.weaponLevel = rec["weaponLevel"].get<int>();
      // A malformed record still adds a default entry; skipping it would shift all later weapons
      // down by one index.
      restored.push_back(w);
    }
    // A save from a build with fewer ship levels: keep the designers' entries for the
    // indices it lacks, so every index stays valid.
    for (size_t i = restored.size(); i < weaponDataLists.size(); ++i) restored.push_back(weaponDataLists[i]);
    // Three saved records against five designed entries give five: 0 to 2 from the save, 3 and 4
    // as designed.
    weaponDataLists = std::move(restored);
  }
  // Loads the level only. The factor follows in Start or at the next AddToDamageMultiplier.
  if (auto v = f.LoadInt(ID() + "GlobalDamageMultiplierLevel")) GlobalDamageMultiplierLevel = *v;
}

}  // namespace valdrek
