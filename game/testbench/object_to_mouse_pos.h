#pragma once
// ObjectToMousePos: a pointer aid that keeps an object under the mouse, a fixed depth in
// front of the main camera.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/testbench/bench_fault.h"

namespace valdrek {

class Camera;
template <class T>
class TypeBuilder;

class ObjectToMousePos : public Component {
 public:
  Ref<Transform> cursorT;
  float offsetZ = 10;

  void Start() override;
  void Update() override;

  static void Reflect(TypeBuilder<ObjectToMousePos>& t);

 private:
  Ref<Camera> cam;
  BenchFault fault_;
};

}  // namespace valdrek
