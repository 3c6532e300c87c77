/*
 * Draws a line through the static call, reads it back from the current engine's DebugLines and
 * steps one frame, which must clear it; the engine has to exist before the draw.
 */
#include "engine/render/debug_lines.h"

#include <gtest/gtest.h>

namespace valdrek {
namespace {

TEST(DebugLinesTest, ALineLastsUntilTheNextFramesInput) {
  Engine engine;
  DebugLines::DrawLine({0, 0, 0}, {1, 2, 3}, {1, 0, 0, 1});
  const auto& lines = engine.Get<DebugLines>().lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].end, Vector3(1, 2, 3));
  EXPECT_EQ(lines[0].color, (Color{1, 0, 0, 1}));
  engine.Step();
  EXPECT_TRUE(engine.Get<DebugLines>().lines().empty());
}

}  // namespace
}  // namespace valdrek
