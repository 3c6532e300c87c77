#pragma once
// ShipManager: the roster of ships in orbit and its saved form. What the planet's win
// needs stands here now; relaunching the saved fleet comes with the launch platform.
#include <vector>

#include "engine/core/class_instance.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/core/level/win_reset.h"
#include "game/core/saving/i_saveable.h"
#include "game/fleet/ship.h"

namespace valdrek {

class ShipManager : public WinReset, public ISaveable {
 public:
  static constexpr ClassInstance<ShipManager> Instance{};

  std::vector<Ref<Ship>> ShipsInOrbit;
  std::vector<Ref<Transform>> ShipsInOrbit_transforms;
  std::vector<int> SavedShips;

  void Awake() override;
  void addShipToList(Transform& shipT);
  void removeShipFromList(Transform& shipT);
  void updateSavedShips();
  // Hides the fleet and empties the saved form; the roster keeps its entries.
  void winReset() override;

  std::string ID() override { return SaveableIdOf(*this); }
  void CaptureState() override;
  void RestoreState() override;
};

}  // namespace valdrek
