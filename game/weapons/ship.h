#pragma once
// Ship: the component on the root of every ship template. Its index is at once the
// ship's level, its pool slot and its weapon index.
#include "engine/core/component.h"

namespace valdrek {

class Ship : public Component {
 public:
  int shipIndex = 0;
  bool isActive = false;
};

}  // namespace valdrek
