#pragma once
// VirtualCameraService: hands every enabled VirtualCamera's lens and shake to the Camera on
// its object at the end of each frame, and takes the shake off again at the start of the
// next (Input phase), so only the drawn view carries it.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace valdrek {

class VirtualCamera;

class VirtualCameraService : public EngineModule {
 public:
  explicit VirtualCameraService(Engine& engine) : EngineModule(engine) {}

  void Add(VirtualCamera& camera);

  bool TicksIn(FramePhase phase) const override {
    return phase == FramePhase::Input || phase == FramePhase::EndOfFrame;
  }
  void Tick(FramePhase phase) override;
  FrameSlot slot() const override { return FrameSlot::Cameras; }

 private:
  struct Applied {
    Ref<Transform> transform;
    Vector3 before;  // local positions before and after the shake
    Vector3 after;
  };
  void Apply();
  void TakeOff();

  std::vector<Ref<VirtualCamera>> cameras_;
  std::vector<Applied> applied_;
};

}  // namespace valdrek
