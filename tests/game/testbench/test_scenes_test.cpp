// The bench scenes of the build list, as `valdrek --scene NAME` opens them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/ui/button.h"
#include "game/planet/surface/potential.h"
#include "game/planet/surface/setup.h"
#include "tests/game/testbench/bench_scene.h"

namespace valdrek {
namespace {

using testing::Errors;
using testing::Mouse;
using testing::ScreenCentre;
using testing::TestWorld;

// The parameter is the name of a scene. It also serves as the test's suffix, so it may hold only
// letters, digits and underscores.
class BenchSceneTest : public ::testing::TestWithParam<std::string> {};

TEST_P(BenchSceneTest, LoadsWithoutAnErrorLineAndRuns300Frames) {
  TestWorld world;
  ASSERT_TRUE(world.LoadScene(GetParam()));
  world.Step(300);
  EXPECT_EQ(world.engine().activeScene().name(), GetParam());
  // Comparing with an empty list, rather than asking whether it is empty, prints the offending
  // lines when the test fails.
  EXPECT_EQ(Errors(world), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(BuildList, BenchSceneTest,
                         ::testing::Values("carving", "firing", "viewer", "prototypes", "fluid",
                                           "pointer"),
                         [](const auto& info) { return info.param; });

TEST(CarvingSceneTest, TheSurfaceIsBuiltAndAPressAtTheCentreDentsIt) {
  TestWorld world;
  ASSERT_TRUE(world.LoadScene("carving"));
  world.Step(2);
  // The qualifier is needed: inside a test body plain Setup would find the member function that
  // googletest's Test class declares to catch a misspelt SetUp.
  valdrek::Setup& setup = *world.Find<valdrek::Setup>();
  ASSERT_NE(setup._meshFilter->sharedMesh, nullptr);
  // Taken before the press, as proof that the surface was already built from enough vertices to be
  // dented.
  const int before = setup._meshFilter->sharedMesh->vertexCount();
  EXPECT_GT(before, 1000);
  Mouse(world).SetMousePosition(ScreenCentre(world));
  // The button is held for exactly one frame and released for the next.
  Mouse(world).SetMouseButton(0, true);
  world.Step();
  Mouse(world).SetMouseButton(0, false);
  world.Step();
  EXPECT_FALSE(setup.potential->impacts.empty());
  // The dent must remove material, not just record an impact.
  EXPECT_LT(setup.volumePoints, setup.originalVolumePoints);
  // The probe's button carves along the surface normal at the probe's hit.
  const size_t carved = setup.potential->impacts.size();
  world.Click(*world.FindObject("FireProbe")->GetComponent<Button>());
  EXPECT_GT(setup.potential->impacts.size(), carved);
  EXPECT_EQ(Errors(world), std::vector<std::string>{});
}

TEST(ViewerSceneTest, TheNextShipButtonStepsThroughTheTwelveModels) {
  TestWorld world;
  ASSERT_TRUE(world.LoadScene("viewer"));
  world.Step();
  // Returns the names of all active ships instead of the first one, so two ships shown at once
  // would also fail the test.
  auto shown = [&] {
    std::vector<std::string> out;
    for (int k = 0; k < 12; ++k) {
      GameObject* ship = world.FindObject("Ship " + std::to_string(k));
      if (ship != nullptr && ship->activeSelf()) out.push_back(ship->name());
    }
    return out;
  };
  EXPECT_EQ(shown(), std::vector<std::string>{"Ship 0"});
  Button& next = *world.FindObject("NextShip")->GetComponent<Button>();
  world.Click(next);
  EXPECT_EQ(shown(), std::vector<std::string>{"Ship 1"});
  // Together with the click above this makes twelve, which leads past Ship 11 and back to the
  // first.
  for (int i = 0; i < 11; ++i) world.Click(next);
  EXPECT_EQ(shown(), std::vector<std::string>{"Ship 0"});
}

}  // namespace
}  // namespace valdrek
