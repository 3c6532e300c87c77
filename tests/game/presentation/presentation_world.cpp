/*
 * Opens test worlds from JSON text and turns their log into lists and text that the tests can
 * count and print.
 */
#include "tests/game/presentation/presentation_world.h"

#include <gtest/gtest.h>

namespace valdrek::presentation_test {

// The checks are EXPECT because ASSERT cannot be used in a function that returns a value. A failed
// load thus marks the test as failed but still hands back a world, which has not been stepped yet.
std::unique_ptr<testing::TestWorld> OpenScene(const std::string& scene_json,
                                              testing::TestWorldOptions options) {
  auto world = std::make_unique<testing::TestWorld>(options);
  const bool loaded = world->LoadSceneJson("scene", scene_json);
  EXPECT_TRUE(loaded) << Joined(Lines(world->log(), LogLevel::Error));
  EXPECT_TRUE(Lines(world->log(), LogLevel::Error).empty())
      << Joined(Lines(world->log(), LogLevel::Error));
  return world;
}

// Matches exactly this level, not more severe ones, and keeps the log's order.
std::vector<std::string> Lines(const Log& log, LogLevel level) {
  std::vector<std::string> out;
  for (const auto& e : log.entries())
    if (e.level == level) out.push_back(e.message);
  return out;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

}  // namespace valdrek::presentation_test
