#pragma once
// ImpulseListener: on a VirtualCamera's object, turns the engine's running impulses into a
// shake of that camera, `gain` times their displacement.
#include "engine/core/component.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class ImpulseListener : public Component {
 public:
  float gain = 1;

  static void Reflect(TypeBuilder<ImpulseListener>& t);
};

}  // namespace valdrek
