#pragma once
// WinReset: the fleet's side of a won level. The planet's win reaches it through the gameplay
// manager's `shipManager` (the fleet's ShipManager implements it), so the level flow and the
// planet need no fleet header.
#include "engine/core/component.h"

namespace valdrek {

class WinReset : public Component {
 public:
  // Stops and hides the fleet and empties its saved form.
  virtual void winReset() = 0;
};

}  // namespace valdrek
