#pragma once
// DebugLines: lines that game code asks to see for one frame (engine module). They are
// kept from the call until the next frame's Input phase, so whoever draws after a frame
// sees that frame's lines; nothing in the engine draws them.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace valdrek {

struct DebugLine {
  Vector3 start{0, 0, 0};
  Vector3 end{0, 0, 0};
  Color color{1, 1, 1, 1};
};

class DebugLines : public EngineModule {
 public:
  explicit DebugLines(Engine& engine) : EngineModule(engine) {}

  bool TicksIn(FramePhase phase) const override { return phase == FramePhase::Input; }
  void Tick(FramePhase /*phase*/) override { lines_.clear(); }
  FrameSlot slot() const override { return FrameSlot::DebugLines; }

  void Add(DebugLine line) { lines_.push_back(line); }
  const std::vector<DebugLine>& lines() const { return lines_; }

  // A line in the current engine for this frame.
  static void DrawLine(Vector3 start, Vector3 end, Color color = {1, 1, 1, 1}) {
    Engine::Current().Get<DebugLines>().Add({start, end, color});
  }

 private:
  std::vector<DebugLine> lines_;
};

}  // namespace valdrek
