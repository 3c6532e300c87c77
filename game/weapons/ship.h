#pragma once
// Ship: the component on the root of every ship template. Its index is at once the
// ship's level, its pool slot and its weapon index.
#include "engine/core/component.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class Ship : public Component {
 public:
  int shipIndex = 0;
  bool isActive = false;

  static void Reflect(TypeBuilder<Ship>& t);
};

}  // namespace valdrek
