/*
 * Keeps the level of each weapon index and the global power level, and turns them into damage,
 * dent sizes and income. Queries check the index against weaponDataLists, fetch the matching curve
 * or weapon asset and evaluate it at that index's level. Start links the wallet and the pool and
 * derives the multiplier, which damage and coin income share. Saving stores levels only, since the
 * other values follow from them.
 */
#include "game/core/economy/weapon_upgrade_manager.h"

#include <limits>

#include "engine/content/registration.h"
#include "engine/core/class_instance.h"
#include "engine/core/engine.h"
#include "engine/numbers/number_format.h"
#include "engine/storage/save_file.h"
#include "engine/ui/text.h"
#include "game/core/economy/currency_data.h"
#include "game/core/economy/progress_level.h"
#include "game/core/economy/weapon_data.h"
#include "game/core/economy/xp_data.h"
#include "game/core/feedback/pool_manager.h"
#include "game/core/saving/saved_values.h"

namespace valdrek {

void WeaponUpgradeManager::Awake() {
  Instance.Claim(*this);
}

void WeaponUpgradeManager::Start() {
  currencyData = CurrencyData::Instance;
  poolManager = PoolManager::Instance;
  CalculateDamageMultilpier();
}

// The length of weaponDataLists decides which indices exist; the asset lists may be shorter and
// are checked separately in AssetAt. The size is cast to int so that a negative index compares as
// negative.
bool WeaponUpgradeManager::ValidIndex(int i, const char* what) {
  const auto n = static_cast<int>(weaponDataLists.size());
  if (i >= 0 && i < n) return true;
  Debug::LogError("WeaponUpgradeManager on '" + gameObject().name() + "': weapon index " +
                  std::to_string(i) + " out of range for " + what + " (" + std::to_string(n) +
                  " weapon levels)");
  return false;
}

// A non-null result also proves that the index is valid for weaponDataLists, which is why callers
// read the level there without another check. A short asset list and an empty slot are treated
// alike: logged, then null.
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

// Reads the level once for all three values. The index is tested first because the level is read
// before any AssetAt call. If one asset is missing, its part of the hit keeps its default and the
// rest is still filled in.
WeaponHit WeaponUpgradeManager::GetWeaponHit(int i) {
  if (!ValidIndex(i, "hit")) return {};
  const int level = weaponDataLists[static_cast<size_t>(i)].weaponLevel;
  WeaponHit hit;
  if (XPData* curve = AssetAt(damageData, i, "damage"))
    hit.damage = curve->GetXP(level) * LargeNumber(GlobalDamageMultiplier);
  if (WeaponData* weapon = AssetAt(weaponData, i, "radius and depth")) {
    hit.radius = weapon->GetRadius(level);
    hit.depth = weapon->GetDepth(level);
  }
  return hit;
}

// An index without an income curve ends the call early, so it gets no diamond roll either.
void WeaponUpgradeManager::EarnMoney(int i, Vector3 pos) {
  XPData* curve = AssetAt(incomeData, i, "income");
  if (curve == nullptr) return;
  const LargeNumber income = curve->GetXP(weaponDataLists[static_cast<size_t>(i)].weaponLevel);
  // Passes the plain income because addCoins applies the power multiplier itself; multiplying here
  // as well would count it twice. The floating text does not go through addCoins and needs its own
  // multiplication.
  if (currencyData) currencyData->addCoins(income);
  if (poolManager) poolManager->spawnIncomeText(income * LargeNumber(GlobalDamageMultiplier), pos);
  EarnDiamond(pos);
}

void WeaponUpgradeManager::EarnDiamond(Vector3 pos) {
  const float r = Random::value();
  if (r > diamondChance) return;
  const int n = Random::Range(1, 5);
  if (currencyData) currencyData->addDiamonds(LargeNumber(n));
  // One spawn call per successful roll, whatever number of diamonds was credited.
  if (poolManager) poolManager->spawnDiamond(pos, false);
}

void WeaponUpgradeManager::AddShipLevel(int i) {
  if (!ValidIndex(i, "upgrade")) return;
  int& level = weaponDataLists[static_cast<size_t>(i)].weaponLevel;
  level = LevelUp(level);
}

// The multiplier is a stored result, so it must be recalculated after the level changes; otherwise
// damage, income and the text would keep the old value.
void WeaponUpgradeManager::AddToDamageMultiplier() {
  GlobalDamageMultiplierLevel = LevelUp(GlobalDamageMultiplierLevel);
  CalculateDamageMultilpier();
}

void WeaponUpgradeManager::CalculateDamageMultilpier() {
  // Level 0 gives exactly 1, which leaves values unchanged. A step of 0.5 at level 3 gives 2.5.
  GlobalDamageMultiplier =
      DamageMultiplierToAdd * static_cast<float>(GlobalDamageMultiplierLevel) + 1.0f;
  if (damageMultiplierText)
    damageMultiplierText->text = "x" + FormatFloatGeneral(GlobalDamageMultiplier);
}

void WeaponUpgradeManager::CaptureState() {
  SaveFile& f = Engine::Current().saveFile();
  nlohmann::json levels = nlohmann::json::array();
  // A record holds no index: its position in the array is the weapon index, so the order must stay
  // the same between saving and loading.
  for (const auto& w : weaponDataLists) levels.push_back({{"weaponLevel", w.weaponLevel}});
  f.SaveRecords(ID() + "weaponDataLists", levels);
  f.SaveInt(ID() + "GlobalDamageMultiplierLevel", GlobalDamageMultiplierLevel);
}

// The number of weapon indices comes from the current list and does not change here. Saved levels
// 4 and -1, loaded over current levels 0, 2 and 5, give 4, 2 and 5: the bad entry and the absent
// one keep their present levels.
void WeaponUpgradeManager::RestoreState() {
  SaveFile& f = Engine::Current().saveFile();
  const std::string key = ID() + "weaponDataLists";
  std::optional<nlohmann::json> v = f.LoadRecords(key);
  // The game writes one record per weapon index, never more.
  if (v && v->size() > weaponDataLists.size()) {
    f.ReportDamaged(key, std::to_string(v->size()) + " records, more than the " +
                             std::to_string(weaponDataLists.size()) + " weapon indices");
    // Too many records discard the whole list instead of cutting it short, so every index keeps
    // its present level.
    v.reset();
  }
  if (v) {
    std::vector<WeaponDataList> restored;
    for (size_t i = 0; i < v->size(); ++i) {
      const nlohmann::json& rec = (*v)[i];
      // A broken entry keeps the level that index has now.
      WeaponDataList w = weaponDataLists[i];
      const nlohmann::json* level =
          rec.is_object() && rec.contains("weaponLevel") ? &rec["weaponLevel"] : nullptr;
      // The type is tested before the value is read, so text or a fraction is refused. Comparing
      // as int64_t lets a number such as 3000000000 fail the range test before it is narrowed to
      // int.
      const bool good = level != nullptr && level->is_number_integer() &&
                        level->get<int64_t>() >= 0 && level->get<int64_t>() <= kMaxProgressLevel;
      if (good) {
        w.weaponLevel = level->get<int>();
      } else {
        f.ReportDamaged(key, "at entry " + std::to_string(i) + " no weapon level of 0 to " +
                                 std::to_string(kMaxProgressLevel) + " (that index keeps level " +
                                 std::to_string(w.weaponLevel) + ")");
      }
      restored.push_back(w);
    }
    // A save from a build with fewer ship levels: keep the designers' entries for the
    // indices it lacks, so every index stays valid.
    for (size_t i = restored.size(); i < weaponDataLists.size(); ++i)
      restored.push_back(weaponDataLists[i]);
    // The list is replaced only once the new one is complete and has an entry for every index.
    weaponDataLists = std::move(restored);
  }
  // Sets the level alone; the multiplier and its text follow when CalculateDamageMultilpier next
  // runs, from Start or from the next power upgrade.
  if (auto level = LoadIntWithin(f, ID() + "GlobalDamageMultiplierLevel", 0, kMaxProgressLevel))
    GlobalDamageMultiplierLevel = *level;
}

void WeaponUpgradeManager::Reflect(TypeBuilder<WeaponUpgradeManager>& t) {
  // GlobalDamageMultiplier is not listed because it is derived from the level and the step, and
  // the wallet and pool references are filled in by Start.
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
