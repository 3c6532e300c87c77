#pragma once
// BenchFault: the one error line a test bench writes when its scene wiring cannot work
// ("CycleShips on 'Viewer': no ships listed; nothing to show"). Benches check their
// wiring every time they act, so a fixed scene starts working; the line is written once.
#include <string>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace valdrek {

class BenchFault {
 public:
  // Writes the line the first time; false, so a caller can `return fault.Report(...)`.
  bool Report(const Component& bench, const char* type, const std::string& problem) {
    if (!reported_)
      Debug::LogError(std::string(type) + " on '" + bench.gameObject().name() + "': " + problem);
    reported_ = true;
    return false;
  }

 private:
  bool reported_ = false;
};

}  // namespace valdrek
