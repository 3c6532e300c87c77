#pragma once
// ServiceCallbacks: how the local service layers answer. A callback posted now runs on the
// main thread at the start of the next frame (Input phase), never inside the call that
// asked for it, as an outside SDK's answer would come.
#include <functional>
#include <vector>

#include "engine/core/engine.h"

namespace valdrek {

class ServiceCallbacks : public EngineModule {
 public:
  explicit ServiceCallbacks(Engine& engine) : EngineModule(engine) {}

  void Post(std::function<void()> callback) { posted_.push_back(std::move(callback)); }
  int pending() const { return static_cast<int>(posted_.size()); }

  bool TicksIn(FramePhase phase) const override { return phase == FramePhase::Input; }
  // Runs what was posted before this frame; what those callbacks post waits a frame more.
  void Tick(FramePhase phase) override;
  FrameSlot slot() const override { return FrameSlot::ServiceCallbacks; }

 private:
  std::vector<std::function<void()>> posted_;
};

}  // namespace valdrek
