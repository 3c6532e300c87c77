#pragma once
// WeaponUpgradeManager: per weapon index the weapon level and the curves that turn it into
// damage, income and dent size; the global power multiplier; and income payments.
#include <vector>

#include "engine/core/class_instance.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/numbers/large_number.h"
#include "game/core/economy/weapon_data_list.h"
#include "game/core/saving/i_saveable.h"

namespace valdrek {

class CurrencyData;
class PoolManager;
class CarvableSurface;
class Text;
class WeaponData;
class XPData;
template <class T>
class TypeBuilder;

// What one hit of a weapon index does at its current level.
struct WeaponHit {
  LargeNumber damage{0};  // health taken from the planet body
  float radius = 0;       // of each carve dent, and the spacing of the chain
  float depth = 0;        // of the carve
};

class WeaponUpgradeManager : public Component, public ISaveable {
 public:
  static constexpr ClassInstance<WeaponUpgradeManager> Instance{};

  std::vector<WeaponDataList> weaponDataLists;
  // The deformable-surface generator registers itself here.
  Ref<CarvableSurface> MeshGenerator;
  std::vector<Ref<WeaponData>> weaponData;
  std::vector<Ref<XPData>> damageData;
  std::vector<Ref<XPData>> incomeData;
  int GlobalDamageMultiplierLevel = 1;
  float GlobalDamageMultiplier = 1;
  float DamageMultiplierToAdd = 0.01f;
  Ref<Text> damageMultiplierText;
  float diamondChance = 0.01f;
  Ref<CurrencyData> currencyData;
  Ref<PoolManager> poolManager;

  void Awake() override;
  void Start() override;

  // Damage per hit of a weapon index: damage curve at its level x power multiplier.
  LargeNumber GetDamageValue(int weaponIndex);
  float GetRadius(int weaponIndex);
  float GetDepth(int weaponIndex);
  // The three above in one look-up, for the hit intake.
  WeaponHit GetWeaponHit(int weaponIndex);
  // One income payment: coins, the rising number, and now and then diamonds.
  void EarnMoney(int weaponIndex, Vector3 pos);
  void AddShipLevel(int weaponIndex);
  void AddToDamageMultiplier();
  void CalculateDamageMultilpier();
  void EarnDiamond(Vector3 pos);

  std::string ID() override { return SaveableIdOf(*this); }
  void CaptureState() override;
  void RestoreState() override;

  static void Reflect(TypeBuilder<WeaponUpgradeManager>& t);

 private:
  // Out-of-range indices and missing assets are content faults: one error line each, and
  // they yield nothing.
  bool ValidIndex(int weaponIndex, const char* what);
  template <class A>
  A* AssetAt(const std::vector<Ref<A>>& assets, int weaponIndex, const char* what);
};

}  // namespace valdrek
