#pragma once
// ClusterEmitter: a showcase emitter. It clones its templates once at the start step and
// then shows one hidden clone at a time on a disc across its forward axis; shown clones
// drift forward and hide again when their lifetime is up. Clones are never destroyed.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "game/testbench/bench_fault.h"

namespace valdrek {

template <class T>
class TypeBuilder;

class ClusterEmitter : public Component {
 public:
  std::vector<Ref<Transform>> Clusters;
  int MaxClusters = 0;
  float ClusterAcceleration = 0;
  float SpawnRate = 0;
  float LifeTime = 0;
  Vector2 Size{0, 0};
  Vector2 Shape{0, 0};

  void Start() override;
  void Update() override;

  const std::vector<Ref<Transform>>& clusters() const { return _clusters; }
  const std::vector<float>& clustersLifetime() const { return _clustersLifetime; }

  static void Reflect(TypeBuilder<ClusterEmitter>& t);

 private:
  Routine SpawnRoutine();
  // The next clone that is hidden, in creation order; null when every clone is shown.
  Transform* FirstHidden() const;

  std::vector<Ref<Transform>> _clusters;
  std::vector<float> _clustersLifetime;
  BenchFault fault_;
};

}  // namespace valdrek
