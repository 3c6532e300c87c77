#pragma once
// ImpulseService: the running impulses of one engine, on game time (a time scale of 0 holds
// every shake where it is).
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/vcam/impulse_definition.h"

namespace valdrek {

class ImpulseService : public EngineModule {
 public:
  explicit ImpulseService(Engine& engine) : EngineModule(engine) {}

  // An impulse that begins now.
  void Add(const ImpulseDefinition& definition, Vector3 velocity);
  // The summed displacement of every impulse at game time `now`; ended ones are dropped.
  Vector3 DisplacementAt(double now);
  int ActiveCount() const { return static_cast<int>(impulses_.size()); }

 private:
  struct Impulse {
    ImpulseDefinition definition;
    Vector3 velocity;
    double start;
  };
  std::vector<Impulse> impulses_;
};

}  // namespace valdrek
