#pragma once
// CycleShips: shows one model of its list at a time; the next model on each call.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/testbench/bench_fault.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class CycleShips : public Component {
 public:
  std::vector<Ref<GameObject>> ships;
  // The index of the model that is shown.
  int currentIndex = 0;

  // Hides the shown model and shows the next, wrapping at the end of the list.
  void ActivateNextModel();
  // Designer button: lists the children (once each) and hides them all.
  void addChildren();

  static void Reflect(TypeBuilder<CycleShips>& t);

 private:
  BenchFault fault_;
};

}  // namespace valdrek
