#pragma once
// Engine's own bookkeeping for routines and delayed calls (used only by engine/core).
#include <string>

#include "engine/core/engine.h"

namespace valdrek {

struct Engine::RoutineEntry {
  RoutineId id;
  Component* owner_ptr;
  Ref<Component> owner;
  Routine::Handle handle;
  bool stopped = false;
  ~RoutineEntry() {
    if (handle) handle.destroy();
  }
};

struct Engine::InvokeEntry {
  const Component* owner_ptr;
  Ref<Component> owner;
  std::string method;
  double due;
  float rate;  // <= 0: once
  bool cancelled = false;
};

}  // namespace valdrek
