/*
 * Advances scaled and unscaled time each frame; scale 0 freezes only the former.
 */
#include "engine/core/clock.h"

namespace valdrek {

void Clock::Advance() {
  ++frame_count_;
  delta_ = frame_time_ * static_cast<double>(time_scale_);
  time_ += delta_;
  unscaled_time_ += frame_time_;
}

}  // namespace valdrek
