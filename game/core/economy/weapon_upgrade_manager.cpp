#include "game/core/economy/weapon_upgrade_manager.h"

#include <limits>

#include "engine/content/registration.h"
#include "engine/core/class_instance.h"
#include "engine/core/engine.h"
#include "engine/numbers/number_format.h"
#include "engine/storage/save_file.h"
#include "engine/ui/text.h"
#include "game/core/economy/currency_data.h"
#include "game/core/economy/weapon_data.h"
#include "game/core/economy/xp_data.h"
#include "game/core/feedback/pool_manager.h"

namespace valdrek {

void WeaponUpgradeManager::Awake() {
  Instance.Claim(*this);
}

void WeaponUpgradeManager::Start() {
  currencyData = CurrencyData::Instance;
  poolManager = PoolManager::Instance;
  CalculateDamageMultilpier();
}

bool WeaponUpgradeManager::ValidIndex(int i, const char* what) {
  const auto n = static_cast<int>(weaponDataLists.size());
  if (i >= 0 && i < n) return true;
  Debug::LogError("WeaponUpgradeManager on '" + gameObject().name() + "': weapon index " +
                  std::to_string(i) + " out of range for " + what + " (" + std::to_string(n) +
                  " weapon levels)");
  return false;
}

template <class A>
A* WeaponUpgradeManager::AssetAt(const std::vector<Ref<A>>& assets, int i, const char* what) {
  if (!ValidIndex(i, what)) return nullptr;
  const auto idx = static_cast<size_t>(i);
  if (idx < assets.size() && assets[idx]) return assets[idx].get();
  Debug::LogError("WeaponUpgradeManager on '" + gameObject().name() + "': no " + what +
                  " asset for weapon index " + std::to_string(i));
  return nullptr;
}

LargeNumber WeaponUpgradeManager::GetDamageValue(int i) {
  XPData* curve = AssetAt(damageData, i, "damage");
  if (curve == nullptr) return 0;
  return curve->GetXP(weaponDataLists[static_cast<size_t>(i)].weaponLevel) *
         LargeNumber(GlobalDamageMultiplier);
}

float WeaponUpgradeManager::GetRadius(int i) {
  WeaponData* weapon = AssetAt(weaponData, i, "radius");
  return weapon != nullptr ? weapon->GetRadius(weaponDataLists[static_cast<size_t>(i)].weaponLevel)
                           : 0;
}

float WeaponUpgradeManager::GetDepth(int i) {
  WeaponData* weapon = AssetAt(weaponData, i, "depth");
  return weapon != nullptr ? weapon->GetDepth(weaponDataLists[static_cast<size_t>(i)].weaponLevel)
                           : 0;
}

void WeaponUpgradeManager::EarnMoney(int i, Vector3 pos) {
  XPData* curve = AssetAt(incomeData, i, "income");
  if (curve == nullptr) return;
  const LargeNumber income = curve->GetXP(weaponDataLists[static_cast<size_t>(i)].weaponLevel);
  if (currencyData) currencyData->addCoins(income);
  if (poolManager) poolManager->spawnIncomeText(income * LargeNumber(GlobalDamageMultiplier), pos);
  EarnDiamond(pos);
}

void WeaponUpgradeManager::EarnDiamond(Vector3 pos) {
  const float r = Random::value();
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
  GlobalDamageMultiplier =
      DamageMultiplierToAdd * static_cast<float>(GlobalDamageMultiplierLevel) + 1.0f;
  if (damageMultiplierText)
    damageMultiplierText->text = "x" + FormatFloatGeneral(GlobalDamageMultiplier);
}

void WeaponUpgradeManager::CaptureState() {
  SaveFile& f = Engine::Current().saveFile();
  nlohmann::json levels = nlohmann::json::array();
  for (const auto& w : weaponDataLists) levels.push_back({{"weaponLevel", w.weaponLevel}});
  f.SaveRecords(ID() + "weaponDataLists", levels);
  f.SaveInt(ID() + "GlobalDamageMultiplierLevel", GlobalDamageMultiplierLevel);
}

void WeaponUpgradeManager::RestoreState() {
  SaveFile& f = Engine::Current().saveFile();
  const std::string key = ID() + "weaponDataLists";
  if (auto v = f.LoadRecords(key)) {
    std::vector<WeaponDataList> restored;
    for (size_t i = 0; i < v->size(); ++i) {
      const nlohmann::json& rec = (*v)[i];
      // A broken entry keeps the level that index has now (0 for a new index).
      WeaponDataList w = i < weaponDataLists.size() ? weaponDataLists[i] : WeaponDataList{};
      const bool good = rec.is_object() && rec.contains("weaponLevel") &&
                        rec["weaponLevel"].is_number_integer() &&
                        rec["weaponLevel"].get<int64_t>() >= std::numeric_limits<int>::min() &&
                        rec["weaponLevel"].get<int64_t>() <= std::numeric_limits<int>::max();
      if (good) {
        w.weaponLevel = rec["weaponLevel"].get<int>();
      } else {
        Debug::LogError(f.path().string() + ": \"" + key + "\" entry " + std::to_string(i) +
                        " is not a weapon level record; keeping level " +
                        std::to_string(w.weaponLevel));
      }
      restored.push_back(w);
    }
    // A save from a build with fewer ship levels: keep the designers' entries for the
    // indices it lacks, so every index stays valid.
    for (size_t i = restored.size(); i < weaponDataLists.size(); ++i)
      restored.push_back(weaponDataLists[i]);
    weaponDataLists = std::move(restored);
  }
  if (auto v = f.LoadInt(ID() + "GlobalDamageMultiplierLevel")) GlobalDamageMultiplierLevel = *v;
}

void WeaponUpgradeManager::Reflect(TypeBuilder<WeaponUpgradeManager>& t) {
  t.Field("weaponDataLists", &WeaponUpgradeManager::weaponDataLists)
      .Field("weaponData", &WeaponUpgradeManager::weaponData)
      .Field("damageData", &WeaponUpgradeManager::damageData)
      .Field("incomeData", &WeaponUpgradeManager::incomeData)
      .Field("GlobalDamageMultiplierLevel", &WeaponUpgradeManager::GlobalDamageMultiplierLevel)
      .Field("DamageMultiplierToAdd", &WeaponUpgradeManager::DamageMultiplierToAdd)
      .Field("damageMultiplierText", &WeaponUpgradeManager::damageMultiplierText)
      .Field("diamondChance", &WeaponUpgradeManager::diamondChance)
      .Method("AddShipLevel", &WeaponUpgradeManager::AddShipLevel)
      .Method("AddToDamageMultiplier", &WeaponUpgradeManager::AddToDamageMultiplier);
}

}  // namespace valdrek
