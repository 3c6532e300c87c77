#pragma once
// Canvas: the root of the interface. Its children are placed in screen pixels, origin at
// the bottom left, so a camera's screen point is a position under it.
#include "engine/core/component.h"

namespace valdrek {

class Canvas : public Component {
 public:
  int sortingOrder = 0;
};

}  // namespace valdrek
