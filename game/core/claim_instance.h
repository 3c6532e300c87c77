#pragma once
// The wake step shared by every once-per-scene manager: it takes its class-wide reference
// unless a live copy already holds it; a second copy destroys its own scene object.
#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace valdrek {

// True when `self` holds the reference afterwards.
template <class T>
bool ClaimInstance(Ref<T>& instance, T& self) {
  if (instance && instance.get() != &self) {
    Destroy(self.gameObject());
    return false;
  }
  instance = &self;
  return true;
}

}  // namespace valdrek
