#pragma once
// ImpactCreator: the pointer carving bench. While the primary mouse button is held it
// carves a chain of impacts into the surface along the view ray, at the point under the
// pointer, every frame.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/testbench/bench_fault.h"

namespace valdrek {

class Camera;
class Setup;
template <class T>
class TypeBuilder;

class ImpactCreator : public Component {
 public:
  Ref<Camera> mainCamera;
  Ref<Setup> meshGenerator;
  // The power of each impact and the chain's spacing; a radius of 0 or less carves nothing.
  float weaponDamageRange = 0;
  float weaponDepthRange = 0;

  void Update() override;

  static void Reflect(TypeBuilder<ImpactCreator>& t);

 private:
  BenchFault fault_;
};

}  // namespace valdrek
