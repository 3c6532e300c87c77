#pragma once
// ButtonClicks: pointer clicks on the interface (engine module, Input phase). The frontend
// or a test queues a click at a screen point; the next frame's Input phase clicks the
// top-most button under it: an active, enabled Button whose object's Image covers the
// point (the image's size times its object's scale, centred on the object). Canvases
// with a higher sorting order are on top; within a canvas, later objects are drawn over
// earlier ones.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace valdrek {

class Button;

class ButtonClicks : public EngineModule {
 public:
  explicit ButtonClicks(Engine& engine) : EngineModule(engine) {}

  bool TicksIn(FramePhase phase) const override { return phase == FramePhase::Input; }
  void Tick(FramePhase phase) override;
  FrameSlot slot() const override { return FrameSlot::ButtonClicks; }

  void QueueClick(Vector2 screen_position) { queue_.push_back(screen_position); }
  // The button a click at this point would reach now; null when none.
  Button* ButtonAt(Vector2 screen_position);

  // Where a button takes clicks: its image's rectangle on screen (edges included).
  struct Area {
    Button* button = nullptr;
    Vector2 min, max;
  };
  // Every button a click can reach now, in drawing order (the last is on top).
  std::vector<Area> Areas();

 private:
  std::vector<Vector2> queue_;
};

}  // namespace valdrek
