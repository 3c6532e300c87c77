#pragma once
// UI_Pointer: a pointer aid on the interface: its object follows the mouse in screen
// pixels, and updateSprite swaps the pressed and released picture with a small squeeze.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/testbench/bench_fault.h"

namespace valdrek {

class Image;
template <class T>
class TypeBuilder;

class UI_Pointer : public Component {
 public:
  Ref<Image> image;
  std::string cursorUp;
  std::string cursorDown;

  void Start() override { FollowMouse(); }
  void Update() override { FollowMouse(); }
  void updateSprite(bool down);

  static void Reflect(TypeBuilder<UI_Pointer>& t);

 private:
  void FollowMouse();

  BenchFault fault_;
};

}  // namespace valdrek
