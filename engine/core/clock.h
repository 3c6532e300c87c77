#pragma once
// Game time. Headless runs use a fixed frame time, so every run of a test is the same.
#include <cstdint>

namespace valdrek {

class Clock {
 public:
  explicit Clock(double frame_time) : frame_time_(frame_time) {}

  // Starts a new frame: delta = frame time x time scale.
  void Advance();

  float deltaTime() const { return static_cast<float>(delta_); }
  float unscaledDeltaTime() const { return static_cast<float>(frame_time_); }
  // Scaled seconds since the game started, as of the current frame.
  float time() const { return static_cast<float>(time_); }
  double timeAsDouble() const { return time_; }
  float unscaledTime() const { return static_cast<float>(unscaled_time_); }
  float timeScale() const { return time_scale_; }
  void set_timeScale(float scale) { time_scale_ = scale < 0 ? 0 : scale; }
  int64_t frameCount() const { return frame_count_; }
  double frameTime() const { return frame_time_; }
  void set_frameTime(double seconds) { frame_time_ = seconds; }

 private:
  double frame_time_;
  double delta_ = 0;
  double time_ = 0;
  double unscaled_time_ = 0;
  float time_scale_ = 1;
  int64_t frame_count_ = 0;
};

}  // namespace valdrek
