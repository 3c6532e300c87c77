#pragma once
// PoolService: the engine's registry of template pools. It answers which pool a clone
// belongs to, carries out despawn-all, and returns clones whose delayed return is due.
//
// Delayed returns run in the EndOfFrame phase, after LateUpdate: a clone due in a frame
// still takes part in all of that frame's steps. A return is due once the engine's scaled
// game time has reached the requested time (within kDueTolerance), so a time scale of 0
// holds every pending return.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace valdrek {

class TemplatePool;

class PoolService : public EngineModule {
 public:
  // Delays are floats: 0.1f lies 1.5e-9 s above the sum of six 1/60 s frames (0.3f lies
  // 1.2e-8 s above 18), so a tighter tolerance would return such clones a frame late.
  static constexpr double kDueTolerance = 1e-6;

  explicit PoolService(Engine& engine) : EngineModule(engine) {}

  bool TicksIn(FramePhase phase) const override { return phase == FramePhase::EndOfFrame; }
  void Tick(FramePhase phase) override;
  FrameSlot slot() const override { return FrameSlot::Pools; }

  // See TemplatePool::Despawn, DespawnAll and PoolOf.
  void Despawn(GameObject& object, float delay);
  void DespawnAll();
  TemplatePool* PoolOf(const GameObject& clone) const;

  // Called by pools: a pool joins the registry (idempotent); a clone is recorded or forgotten.
  void Register(TemplatePool& pool);
  void NoteClone(uint64_t clone_id, TemplatePool& pool);
  void ForgetClone(uint64_t clone_id) { owners_.erase(clone_id); }

  int poolCount() const;

 private:
  struct Doomed {
    Ref<GameObject> object;
    double due;
  };
  std::vector<Ref<TemplatePool>> pools_;
  std::unordered_map<uint64_t, Ref<TemplatePool>> owners_;
  std::vector<Doomed> doomed_;  // non-clones handed to Despawn with a delay
};

}  // namespace valdrek
