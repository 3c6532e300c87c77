#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/planet/surface/potential.h"
#include "game/planet/surface/setup.h"
#include "tests/game/planet/surface/case_names.h"
#include "tests/game/planet/surface/surface_scene.h"
#include "tests/support/test_world.h"

namespace valdrek {
namespace {

using testing::LoadSurfaceScene;
using testing::TestWorld;
using testing_support::NamePart;

struct ChainCase {
  float radius;
  float depth;
  std::vector<float> offsets;  // along the direction, in order
};

class SetupCarveTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(SetupCarveTest, OneImpactAtTheStartThenOneEveryRadiusUpToTwiceTheDepthLessTheRadius) {
  const ChainCase& c = GetParam();
  TestWorld world;
  auto s = LoadSurfaceScene(world);
  world.Step();  // the start step gives the surface its mesh object
  world.StepSeconds(0.5);
  const Vector3 start(1, 2, 3);
  const Vector3 direction(0, 0, 1);

  const int made = s.setup->Carve(start, direction, c.radius, c.depth);

  ASSERT_EQ(made, static_cast<int>(c.offsets.size()));
  ASSERT_EQ(s.potential->impacts.size(), c.offsets.size());
  for (size_t i = 0; i < c.offsets.size(); ++i) {
    const Impact& impact = s.potential->impacts[i];
    EXPECT_EQ(impact.impactPosition, start + direction * c.offsets[i]) << i;
    EXPECT_EQ(impact.impactPower, c.radius);
    EXPECT_EQ(impact.timeOfImpact, Time::time());
  }
  EXPECT_EQ(s.setup->meshChanged, !c.offsets.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Chains, SetupCarveTest,
    ::testing::Values(ChainCase{1, 3, {0, 1, 2, 3, 4, 5}}, ChainCase{2, 1, {0}},
                      ChainCase{1, 2, {0, 1, 2, 3}}, ChainCase{1, 0.5f, {0}},
                      ChainCase{0.5f, 1, {0, 0.5f, 1, 1.5f}},
                      // No reach carves nothing, and the chain does not run away.
                      ChainCase{0, 2, {}}, ChainCase{-1, 2, {}},
                      // Too small to move the offset in single precision: the start only.
                      ChainCase{1e-9f, 1e6f, {0}}),
    [](const auto& info) {
      return "Radius" + NamePart(info.param.radius) + "Depth" + NamePart(info.param.depth);
    });

}  // namespace
}  // namespace valdrek
