/*
 * Checks how frame time builds up into game time and unscaled time, first on a bare Clock driven
 * by Advance, then through the static Time calls, which read and change the clock of the current
 * Engine.
 */
#include "engine/core/clock.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace valdrek {
namespace {

TEST(ClockTest, StartsAtZeroAndAdvancesByTheFrameTime) {
  Clock clock(0.02);
  EXPECT_EQ(clock.frameCount(), 0);
  EXPECT_EQ(clock.time(), 0.0f);
  EXPECT_EQ(clock.deltaTime(), 0.0f);
  // The frame length is known before any frame has run, while deltaTime stays 0 until the first
  // Advance.
  EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 0.02f);
  for (int i = 0; i < 50; ++i) clock.Advance();
  EXPECT_EQ(clock.frameCount(), 50);
  EXPECT_FLOAT_EQ(clock.deltaTime(), 0.02f);
  EXPECT_NEAR(clock.timeAsDouble(), 1.0, 1e-12);
  EXPECT_FLOAT_EQ(clock.unscaledTime(), 1.0f);
}

TEST(ClockTest, TimeScaleSlowsOrFreezesGameTimeOnly) {
  Clock clock(0.1);
  clock.set_timeScale(0.5f);
  clock.Advance();
  EXPECT_FLOAT_EQ(clock.deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(clock.time(), 0.05f);
  clock.set_timeScale(0);
  for (int i = 0; i < 10; ++i) clock.Advance();
  EXPECT_EQ(clock.deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(clock.time(), 0.05f);
  // One frame at half speed and ten frozen ones: unscaled time is 11 * 0.1 = 1.1, game time stays
  // at 0.05.
  EXPECT_FLOAT_EQ(clock.unscaledTime(), 1.1f);
  EXPECT_EQ(clock.frameCount(), 11);
  clock.set_timeScale(-3);  // no running backwards
  EXPECT_EQ(clock.timeScale(), 0.0f);
  clock.set_timeScale(2);
  clock.Advance();
  // 0.05 so far plus 0.1 * 2 gives 0.25.
  EXPECT_FLOAT_EQ(clock.time(), 0.25f);
  clock.set_frameTime(0.5);
  clock.Advance();
  EXPECT_FLOAT_EQ(clock.deltaTime(), 1.0f);
  EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 0.5f);
  EXPECT_DOUBLE_EQ(clock.frameTime(), 0.5);
}

TEST(ClockTest, EngineTimeIsTheCurrentEnginesClock) {
  EngineConfig config;
  config.frame_time = 1.0 / 30;
  Engine engine(config);
  EXPECT_EQ(Time::frameCount(), 0);
  engine.Run(30);
  EXPECT_EQ(Time::frameCount(), 30);
  EXPECT_NEAR(Time::time(), 1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 30);
  Time::set_timeScale(0.25f);
  EXPECT_EQ(engine.clock().timeScale(), 0.25f);
  engine.Run(30);
  // The second 30 frames add 1.0 * 0.25 of game time but a full second of unscaled time.
  EXPECT_NEAR(Time::time(), 1.25f, 1e-6f);
  EXPECT_NEAR(Time::unscaledTime(), 2.0f, 1e-6f);
  EXPECT_EQ(Time::timeScale(), 0.25f);
}

}  // namespace
}  // namespace valdrek
