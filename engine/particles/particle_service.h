#pragma once
// ParticleService: simulates every playing particle system of active objects in the
// Physics phase (move, age, collide, emit, then the collision notices, after every system
// has moved), and reports systems that came to a stop in the EndOfFrame phase.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/particles/particle_collision_event.h"

namespace valdrek {

class ParticleSystem;

class ParticleService : public EngineModule {
 public:
  explicit ParticleService(Engine& engine) : EngineModule(engine) {}

  bool TicksIn(FramePhase phase) const override {
    return phase == FramePhase::Physics || phase == FramePhase::EndOfFrame;
  }
  void Tick(FramePhase phase) override;
  FrameSlot slot() const override { return FrameSlot::Particles; }

  // The query particles of systems with collisions use; without one they strike the
  // physics world's colliders (triggers ignored).
  void SetCollisionQuery(ParticleCollisionQuery query) { query_ = std::move(query); }
  bool hasCollisionQuery() const { return static_cast<bool>(query_); }

  // Called by systems when they first play.
  void Add(ParticleSystem& system);

 private:
  void Simulate();
  void ReportStops();

  std::vector<Ref<ParticleSystem>> systems_;
  ParticleCollisionQuery query_;
};

}  // namespace valdrek
