/*
 * Checks a component that, while the mouse button is held, casts a ray through the pointer and
 * adds a chain of impacts to the surface's potential in every frame. CarverJson makes the object
 * that carries it, which each test adds to the bench scene before loading. Tests then set pointer
 * and button, step, and count the impacts, which pile up from frame to frame.
 */
#include "game/testbench/impact_creator.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/planet/surface/potential.h"
#include "game/planet/surface/setup.h"
#include "tests/game/testbench/bench_scene.h"

namespace valdrek {
namespace {

using nlohmann::json;
using testing::BenchSceneJson;
using testing::Errors;
using testing::LoadBenchScene;
using testing::Mouse;
using testing::ScreenCentre;
using testing::TestWorld;

json CarverJson(float radius, float depth, bool with_camera = true) {
  json fields = {
      {"meshGenerator", "/Surface"}, {"weaponDamageRange", radius}, {"weaponDepthRange", depth}};
  if (with_camera) fields["mainCamera"] = "/Main Camera";
  return {{"name", "Carver"}, {"components", {{{"type", "ImpactCreator"}, {"fields", fields}}}}};
}

TEST(ImpactCreatorTest, HoldingTheButtonCarvesAChainAlongTheViewRayEveryFrameUntilReleased) {
  TestWorld world;
  auto s = LoadBenchScene(world, BenchSceneJson({CarverJson(1, 2)}));
  Mouse(world).SetMousePosition(ScreenCentre(world));
  // A frame with the pointer on the wall but no button shows that aiming alone carves nothing.
  world.Step();
  EXPECT_TRUE(s.potential->impacts.empty());  // not pressed

  Mouse(world).SetMouseButton(0, true);
  world.Step();
  // The chain starts on the wall's front face and goes one unit deeper each time: z = -0.5, 0.5,
  // 1.5 and 2.5.
  ASSERT_EQ(s.potential->impacts.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const Impact& impact = s.potential->impacts[static_cast<size_t>(i)];
    EXPECT_NEAR(impact.impactPosition.x, 0, 1e-4f);
    EXPECT_NEAR(impact.impactPosition.y, 0, 1e-4f);
    EXPECT_NEAR(impact.impactPosition.z, testing::kWallFront + i, 1e-4f) << i;
    EXPECT_EQ(impact.impactPower, 1);
    EXPECT_FLOAT_EQ(impact.timeOfImpact, Time::time());
  }

  // Held and moved: the next chain starts at the new point under the pointer.
  Mouse(world).SetMousePosition(ScreenCentre(world) + Vector2(200, 0));
  world.Step();
  ASSERT_EQ(s.potential->impacts.size(), 8u);
  // The first chain keeps indices 0 to 3, so index 4 is where the new one begins, still on the
  // front face.
  EXPECT_GT(s.potential->impacts[4].impactPosition.x, 0.5f);
  EXPECT_NEAR(s.potential->impacts[4].impactPosition.z, testing::kWallFront, 1e-4f);

  Mouse(world).SetMouseButton(0, false);
  world.Step(3);
  EXPECT_EQ(s.potential->impacts.size(), 8u);
  EXPECT_TRUE(Errors(world).empty());
}

TEST(ImpactCreatorTest, APointerOverNothingCarvesNothing) {
  TestWorld world;
  auto s = LoadBenchScene(world, BenchSceneJson({CarverJson(1, 2)}));
  // Pointer and button are as in the carving test, so only the absent wall can account for the
  // empty list.
  s.wall->SetActive(false);
  Mouse(world).SetMousePosition(ScreenCentre(world));
  Mouse(world).SetMouseButton(0, true);
  world.Step(2);
  EXPECT_TRUE(s.potential->impacts.empty());
}

// One case for the parameterised test; the name becomes the ending of the test's name.
struct BadRadius {
  const char* name;
  float radius;
};

class ImpactCreatorRadiusTest : public ::testing::TestWithParam<BadRadius> {};

TEST_P(ImpactCreatorRadiusTest, ARadiusOfZeroOrLessAddsNoImpact) {
  TestWorld world;
  auto s = LoadBenchScene(world, BenchSceneJson({CarverJson(GetParam().radius, 2)}));
  Mouse(world).SetMousePosition(ScreenCentre(world));
  Mouse(world).SetMouseButton(0, true);
  world.Step(3);
  EXPECT_TRUE(s.potential->impacts.empty());
  // Without an impact the surface must not be marked as changed either.
  EXPECT_FALSE(s.setup->meshChanged);
}

// The last argument names the cases Zero and Negative in place of 0 and 1. GoogleTest needs these
// names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Radii, ImpactCreatorRadiusTest,
                         ::testing::Values(BadRadius{"Zero", 0}, BadRadius{"Negative", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImpactCreatorTest, WithoutACameraOneErrorLineNamesTheBenchAndNothingIsCarved) {
  TestWorld world;
  // The scene still holds a main camera; only the component's field is left out, so this also
  // shows that it does not look one up by itself.
  auto s = LoadBenchScene(world, BenchSceneJson({CarverJson(1, 2, false)}));
  Mouse(world).SetMousePosition(ScreenCentre(world));
  Mouse(world).SetMouseButton(0, true);
  world.Step(5);
  EXPECT_TRUE(s.potential->impacts.empty());
  EXPECT_EQ(Errors(world),
            std::vector<std::string>{"ImpactCreator on 'Carver': no mainCamera; no carving"});
}

}  // namespace
}  // namespace valdrek
