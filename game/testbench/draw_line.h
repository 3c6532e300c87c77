#pragma once
// DrawLine: a two-point line from one object to another, redrawn every frame through the
// line renderer on its own object (looked up again each time).
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/testbench/bench_fault.h"

namespace valdrek {

class LineRenderer;
class Material;
template <class T>
class TypeBuilder;

class DrawLine : public Component {
 public:
  Ref<GameObject> startPoint;
  Ref<GameObject> target;
  float LineWidth = 0;
  Ref<Material> lineMaterial;

  // There is no scene editing here; the frame step is all it runs.
  void Update() override;

  static void Reflect(TypeBuilder<DrawLine>& t);

 private:
  Ref<LineRenderer> line;
  BenchFault fault_;
};

}  // namespace valdrek
