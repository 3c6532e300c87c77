#include "game/fleet/ship_manager.h"

#include <algorithm>

#include "engine/core/class_instance.h"
#include "engine/core/engine.h"
#include "engine/storage/save_file.h"

namespace valdrek {

void ShipManager::Awake() {
  Instance.Claim(*this);
}

void ShipManager::addShipToList(Transform& shipT) {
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
  for (const auto& s : ShipsInOrbit)
    if (s) SavedShips.push_back(s->shipIndex);
}

void ShipManager::winReset() {
  // Deactivating a ship ends its fire and the tweens acting on it.
  for (const auto& s : ShipsInOrbit)
    if (s) s->gameObject().SetActive(false);
  SavedShips.clear();
}

void ShipManager::CaptureState() {
  Engine::Current().saveFile().SaveIntList(ID() + "SavedShips", SavedShips);
}

void ShipManager::RestoreState() {
  if (auto v = Engine::Current().saveFile().LoadIntList(ID() + "SavedShips")) SavedShips = *v;
}

}  // namespace valdrek
