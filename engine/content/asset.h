#pragma once
// Asset: a data object loaded from content (curves, weapon data, materials). Assets are
// shared by every scene that names them and live as long as the content library.
#include "engine/core/object.h"

namespace valdrek {

class Asset : public Object {
 public:
  using Object::Object;
};

}  // namespace valdrek
