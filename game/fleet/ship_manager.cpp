#include "game/fleet/ship_manager.h"

#include <algorithm>
#include <map>

#include "engine/content/registration.h"
#include "engine/core/class_instance.h"
#include "engine/core/engine.h"
#include "engine/storage/save_file.h"
#include "game/core/feedback/pool_manager.h"
#include "game/core/saving/saved_values.h"
#include "game/fleet/ships_on_platform.h"
#include "game/weapons/weapon_fire.h"

namespace valdrek {

void ShipManager::Awake() {
  Instance.Claim(*this);
}

void ShipManager::Start() {
  poolManager = PoolManager::Instance;
  StartCoroutine(delayedSpawnSavedShips());
}

void ShipManager::addShipToList(Transform& shipT) {
  // A ship that arrives ends its time between states.
  std::erase_if(shipsInFlight_, [&](const Ref<Transform>& t) { return t.get() == &shipT; });
  std::erase_if(mergesUnderWay_,
                [&](const MergeUnderWay& m) { return m.mergedShip.get() == &shipT; });
  const auto it = std::find(ShipsInOrbit_transforms.begin(), ShipsInOrbit_transforms.end(), &shipT);
  if (it == ShipsInOrbit_transforms.end()) {
    ShipsInOrbit_transforms.emplace_back(&shipT);
    ShipsInOrbit.emplace_back(shipT.GetComponent<Ship>());
  }
  updateSavedShips();
}

void ShipManager::removeShipFromList(Transform& shipT) {
  const auto it = std::find(ShipsInOrbit_transforms.begin(), ShipsInOrbit_transforms.end(), &shipT);
  if (it != ShipsInOrbit_transforms.end()) {
    ShipsInOrbit.erase(ShipsInOrbit.begin() + (it - ShipsInOrbit_transforms.begin()));
    ShipsInOrbit_transforms.erase(it);
  }
  updateSavedShips();
}

void ShipManager::updateSavedShips() {
  SavedShips.clear();
  if (savedFormClosed_) return;
  for (const auto& s : ShipsInOrbit)
    if (s) SavedShips.push_back(s->shipIndex);
}

int ShipManager::maxShipIndex() const {
  if (poolManager) return poolManager->MaxShipIndex;
  if (PoolManager* pm = PoolManager::Instance.get()) return pm->MaxShipIndex;
  return 0;
}

ShipTriple ShipManager::FindThreeShipsWithSameIndex() const {
  if (ShipsInOrbit.size() <= 2) return {};
  // Groups in the order of the first roster position of their index.
  std::vector<int> order;
  std::map<int, std::vector<Ref<Ship>>> groups;
  for (const auto& s : ShipsInOrbit) {
    if (!s) continue;
    auto& g = groups[s->shipIndex];
    if (g.empty()) order.push_back(s->shipIndex);
    g.push_back(s);
  }
  for (int index : order) {
    const auto& g = groups[index];
    if (g.size() <= 2) continue;
    // Only the first such group is looked at: ships of the highest index never merge.
    if (index >= maxShipIndex()) return {};
    return {true, index, {g[0], g[1], g[2]}};
  }
  return {};
}

void ShipManager::winReset() {
  for (const auto& s : ShipsInOrbit) {
    if (!s) continue;
    if (WeaponFire* fire = s->GetComponent<WeaponFire>()) fire->StopAutoFire();
    // Deactivating a ship also ends its fire and the tweens acting on it.
    s->gameObject().SetActive(false);
  }
  savedFormClosed_ = true;
  SavedShips.clear();
}

void ShipManager::shipLeftPlatform(Transform& shipT) {
  shipsInFlight_.emplace_back(&shipT);
}

uint64_t ShipManager::mergeStarted(int mergedIndex) {
  const uint64_t id = nextMerge_++;
  mergesUnderWay_.push_back({id, mergedIndex, {}});
  return id;
}

void ShipManager::mergedShipSpawned(uint64_t merge, Transform& mergedShip) {
  for (auto& m : mergesUnderWay_)
    if (m.id == merge) m.mergedShip = &mergedShip;
}

std::vector<int> ShipManager::fleetToSave() const {
  if (savedFormClosed_) return {};
  std::vector<int> out = SavedShips;
  for (const auto& t : shipsInFlight_) {
    if (!t || !t->gameObject().activeInHierarchy()) continue;
    if (const Ship* s = t->GetComponent<Ship>()) out.push_back(s->shipIndex);
  }
  for (const auto& m : mergesUnderWay_) out.push_back(m.mergedIndex);
  out.insert(out.end(), shipsToRelaunch_.begin(), shipsToRelaunch_.end());
  // Never more than a restore takes back.
  if (out.size() > kMaxSavedShips) out.resize(kMaxSavedShips);
  return out;
}

void ShipManager::CaptureState() {
  Engine::Current().saveFile().SaveIntList(ID() + "SavedShips", fleetToSave());
}

void ShipManager::RestoreState() {
  if (auto v = LoadIntListUpTo(Engine::Current().saveFile(), ID() + "SavedShips", kMaxSavedShips))
    SavedShips = *v;
}

Routine ShipManager::delayedSpawnSavedShips() {
  // The launch platform takes its managers at its start step; both restores have run too.
  co_await NextFrame{};
  shipsToRelaunch_ = SavedShips;
  // From here the copy stands for the ships not relaunched yet.
  updateSavedShips();
  while (!shipsToRelaunch_.empty()) {
    const int index = shipsToRelaunch_.front();
    shipsToRelaunch_.erase(shipsToRelaunch_.begin());
    if (index < 0 || index > maxShipIndex()) {
      // A save from a build with more ship levels: the other ships still come back.
      Debug::LogError("ShipManager on '" + gameObject().name() + "': saved ship index " +
                      std::to_string(index) + " has no ship pool (0 to " +
                      std::to_string(maxShipIndex()) + "); skipped");
      continue;
    }
    if (shipsOnPlatform) shipsOnPlatform->LaunchSavedShips(index);
    co_await WaitForSeconds{Random::Range(0.5f, 1.5f)};
  }
}

void ShipManager::Reflect(TypeBuilder<ShipManager>& t) {
  t.Field("SavedShips", &ShipManager::SavedShips)
      .Field("shipsOnPlatform", &ShipManager::shipsOnPlatform);
}

}  // namespace valdrek
