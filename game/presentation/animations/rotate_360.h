#pragma once
// Rotate360: an endless spin of its object about its own up axis, one turn per rotDuration
// seconds, started at its start step.
#include "engine/core/component.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class Rotate360 : public Component {
 public:
  float rotDuration = 0;

  void Start() override;

  static void Reflect(TypeBuilder<Rotate360>& t);
};

}  // namespace valdrek
