#pragma once
// CurrencyData: the wallet. Coins, diamonds and planet parts; coin income is multiplied
// by the power multiplier and, while active, the reward multiplier.
#include "engine/core/class_instance.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/numbers/large_number.h"
#include "game/core/saving/i_saveable.h"

namespace valdrek {

class WeaponUpgradeManager;
template <class T>
class TypeBuilder;

class CurrencyData : public Component, public ISaveable {
 public:
  static constexpr ClassInstance<CurrencyData> Instance{};

  LargeNumber Coins = 0;
  float CoinMultiplier_Reward = 0;
  bool CoinMultiplier_Reward_Active = false;
  LargeNumber Diamonds = 0;
  LargeNumber planetParts = 0;
  Ref<WeaponUpgradeManager> weaponUpgradeManager;

  void Awake() override;
  void Start() override;

  // Coins += amount x power multiplier (x reward multiplier while active).
  void addCoins(LargeNumber amount);
  void addDiamonds(LargeNumber amount);
  void addPlanetParts(LargeNumber amount);
  // Designers' actions.
  void AddTestCoins();
  void deleteSave();

  std::string ID() override { return SaveableIdOf(*this); }
  void CaptureState() override;
  void RestoreState() override;

  static void Reflect(TypeBuilder<CurrencyData>& t);
};

}  // namespace valdrek
