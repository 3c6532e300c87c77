#pragma once
// Helpers shared by the presentation tests: worlds over a scene given as JSON, and log readers.
#include <memory>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "tests/support/test_world.h"

namespace valdrek::presentation_test {

// A world over the repository's content with one scene from JSON, loaded; the load must
// succeed without error lines.
std::unique_ptr<testing::TestWorld> OpenScene(const std::string& scene_json,
                                              testing::TestWorldOptions options = {});

std::vector<std::string> Lines(const Log& log, LogLevel level);
std::string Joined(const std::vector<std::string>& lines);

}  // namespace valdrek::presentation_test
