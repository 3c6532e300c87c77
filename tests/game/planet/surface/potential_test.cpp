#include "game/planet/surface/potential.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "game/planet/surface/sample_grid.h"
#include "game/planet/surface/setup.h"
#include "tests/game/planet/surface/surface_reference.h"
#include "tests/game/planet/surface/surface_scene.h"

namespace valdrek {
namespace {

using nlohmann::json;
using testing::ImpactJson;
using testing::LoadSurfaceScene;
using testing::SurfaceScene;
using testing::SurfaceSceneJson;
using testing::TestWorld;

void ExpectNear(Vector3 got, Vector3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-5f);
  EXPECT_NEAR(got.y, want.y, 1e-5f);
  EXPECT_NEAR(got.z, want.z, 1e-5f);
}

TEST(PotentialTest, AddImpactStoresThePositionInTheMeshObjectsLocalFrame) {
  struct Case {
    const char* name;
    Vector3 position;
    float yawDegrees;
    Vector3 scale;
    Vector3 world;
    Vector3 local;  // worked by hand
  };
  const Case cases[] = {
      {"identity", {0, 0, 0}, 0, {1, 1, 1}, {4, 0, 0}, {4, 0, 0}},
      {"scaled by 2", {0, 0, 0}, 0, {2, 2, 2}, {4, 0, 0}, {2, 0, 0}},
      {"moved", {1, 2, 3}, 0, {1, 1, 1}, {4, 0, 0}, {3, -2, -3}},
      // A quarter turn about +y carries local +z to world +x.
      {"turned", {0, 0, 0}, 90, {1, 1, 1}, {4, 0, 0}, {0, 0, 4}},
      // (4, 0, 0) - (1, 2, 3) = (3, -2, -3); turned back (-z, y, x) = (3, -2, 3); halved.
      {"all three", {1, 2, 3}, 90, {2, 2, 2}, {4, 0, 0}, {1.5f, -1, 1.5f}},
      {"uneven scale", {0, 0, 0}, 0, {2, 4, 0.5f}, {4, 4, 4}, {2, 1, 8}},
  };
  TestWorld world;
  SurfaceScene s = LoadSurfaceScene(world);
  ASSERT_TRUE(s.potential);
  GameObject& mesh = world.engine().CreateGameObject("Mesh Frame");
  std::vector<Impact> added;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mesh.transform().set_localPosition(c.position);
    mesh.transform().set_localRotation(
        glm::angleAxis(glm::radians(c.yawDegrees), Vector3(0, 1, 0)));
    mesh.transform().set_localScale(c.scale);
    const Impact mine(c.world, 2.5f, 7.25f);
    Impact copy = mine;
    s.potential->AddImpact(copy, mesh.transform());
    EXPECT_EQ(copy, mine);  // the caller's copy is left as it was
    ASSERT_EQ(s.potential->impacts.size(), added.size() + 1);
    const Impact& stored = s.potential->impacts.back();
    ExpectNear(stored.impactPosition, c.local);
    // Only the position changes frame: the reach and the time stay as given.
    EXPECT_EQ(stored.impactPower, 2.5f);
    EXPECT_EQ(stored.timeOfImpact, 7.25f);
    // Earlier impacts keep their place and value.
    for (size_t i = 0; i < added.size(); ++i) EXPECT_EQ(s.potential->impacts[i], added[i]);
    added.push_back(stored);
  }
}

TEST(PotentialTest, TheGeneratorHandsImpactsInThroughItsScaledMeshObject) {
  TestWorld world;
  SurfaceScene s = LoadSurfaceScene(world, SurfaceSceneJson({{"planetScale", {2, 2, 2}}}));
  ASSERT_TRUE(s.setup);
  world.Step();
  // World distance 4 from the mesh object's origin is 2 in its frame.
  const Impact made({0, 4, 0}, 1, Time::time());
  s.setup->AddImpact(made);
  ASSERT_EQ(s.potential->impacts.size(), 1u);
  ExpectNear(s.potential->impacts[0].impactPosition, {0, 2, 0});
  EXPECT_NEAR(glm::length(s.potential->impacts[0].impactPosition), 2.0f, 1e-6f);
  EXPECT_EQ(made.impactPosition, Vector3(0, 4, 0));
  // The list only grows, in the order of the calls, across rebuilds.
  world.Step();
  s.setup->AddImpact(Impact({-4, 0, 0}, 1, Time::time()));
  world.Step();
  ASSERT_EQ(s.potential->impacts.size(), 2u);
  ExpectNear(s.potential->impacts[0].impactPosition, {0, 2, 0});
  ExpectNear(s.potential->impacts[1].impactPosition, {-2, 0, 0});
}

TEST(PotentialTest, ImpactsInSceneDataCountAsMeshLocalAndShapeTheFirstBuild) {
  TestWorld world;
  SurfaceScene s = LoadSurfaceScene(
      world, SurfaceSceneJson({{"planetScale", {2, 2, 2}}},
                              {{"impacts", json::array({ImpactJson({2, 0, 0}, 1, 0)})}}));
  ASSERT_TRUE(s.setup);
  world.Step();
  ASSERT_EQ(s.potential->impacts.size(), 1u);
  EXPECT_EQ(s.potential->impacts[0].impactPosition, Vector3(2, 0, 0));  // not converted
  // Mesh-local (2, 0, 0) is grid (7, 5, 5): the sphere's 1 - 2/15 less the whole 1.
  const SampleGrid grid{10, 10, 10};
  const ScalarFieldPoint& hit =
      s.potential->scalarField[static_cast<size_t>(grid.GetLinearIndex(7, 5, 5))];
  EXPECT_EQ(hit.position, Vector3(7, 5, 5));
  EXPECT_NEAR(hit.potential, (1 - 2.0f / 15) - 1, 1e-6f);
  EXPECT_TRUE(hit.impacted);
}

TEST(PotentialTest, BuildScalarFieldSamplesTheSphereLessTheImpacts) {
  TestWorld world;
  SurfaceScene s = LoadSurfaceScene(world);
  ASSERT_TRUE(s.potential);
  Potential& p = *s.potential;
  EXPECT_TRUE(p.scalarField.empty());  // before the first build
  EXPECT_EQ(p.sphereRadius, 15.0f);
  EXPECT_EQ(p.sphereCenter, Vector3(0, 0, 0));

  p.BuildScalarField(10, 10, 10, 1);
  ASSERT_EQ(p.scalarField.size(), 1000u);
  const SampleGrid grid{10, 10, 10};
  EXPECT_EQ(p.scalarField[555].position, Vector3(5, 5, 5));  // the sphere's centre
  EXPECT_EQ(p.scalarField[555].potential, 1.0f);
  EXPECT_NEAR(p.scalarField[0].potential, 1 - std::sqrt(75.0f) / 15, 1e-6f);  // about 0.42
  EXPECT_NEAR(p.scalarField[0].potential, 0.42f, 0.005f);
  EXPECT_EQ(p.scalarField[123].position, Vector3(1, 2, 3));
  for (const ScalarFieldPoint& point : p.scalarField) EXPECT_FALSE(point.impacted);

  // Impacts are mesh-local: grid point (x, y, z) is (x - 5, y - 5, z - 5).
  struct Case {
    const char* name;
    std::vector<Impact> impacts;
    glm::ivec3 sample;
    float value;
    bool impacted;
  };
  const float atCentre = 1;
  const Case cases[] = {
      {"at an impact's centre", {Impact({1, 0, 0}, 2, 1)}, {6, 5, 5}, (1 - 1.0f / 15) - 1, true},
      {"at its edge", {Impact({1, 0, 0}, 2, 1)}, {8, 5, 5}, 1 - 3.0f / 15, true},
      {"beyond its edge", {Impact({1, 0, 0}, 2, 1)}, {9, 5, 5}, 1 - 4.0f / 15, false},
      {"two impacts",
       {Impact({0, 0, 0}, 2, 1), Impact({0, 0, 1}, 2, 1)},
       {5, 5, 5},
       atCentre - 1 - 0.5f,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.impacts = c.impacts;
    p.BuildScalarField(10, 10, 10, 1);
    const ScalarFieldPoint& point =
        p.scalarField[static_cast<size_t>(grid.GetLinearIndex(c.sample.x, c.sample.y, c.sample.z))];
    EXPECT_NEAR(point.potential, c.value, 1e-6f);
    EXPECT_EQ(point.impacted, c.impacted);
  }

  // Outside the sphere (radius 3 here) an impact makes the value negative.
  p.sphereRadius = 3;
  p.impacts = {Impact({-5, -5, -5}, 2, 1)};
  p.BuildScalarField(10, 10, 10, 1);
  EXPECT_NEAR(p.scalarField[0].potential, -1.0f, 1e-6f);
  EXPECT_TRUE(p.scalarField[0].impacted);
  EXPECT_EQ(p.scalarField[999].potential, 0.0f);  // far outside and out of reach
  EXPECT_FALSE(p.scalarField[999].impacted);

  // The whole field matches the plain definition.
  p.sphereRadius = 4;
  p.sphereCenter = {0.5f, -1, 0.25f};
  p.impacts = {Impact({1, 1, 1}, 3, 1), Impact({-2, 0, 1}, 1.5f, 2)};
  p.BuildScalarField(12, 9, 7, 0.75f);
  EXPECT_EQ(reference::FirstDifference(p.scalarField,
                                       reference::BuildScalarField(12, 9, 7, 0.75f, p.sphereCenter,
                                                                   p.sphereRadius, p.impacts)),
            -1);
}

TEST(PotentialTest, DegenerateGridsGiveFittingFields) {
  TestWorld world;
  SurfaceScene s = LoadSurfaceScene(world);
  ASSERT_TRUE(s.potential);
  Potential& p = *s.potential;
  p.BuildScalarField(10, 10, 10, 1);
  ASSERT_EQ(p.scalarField.size(), 1000u);
  // One layer: every sample at z = 0.
  p.BuildScalarField(4, 3, 1, 1);
  ASSERT_EQ(p.scalarField.size(), 12u);
  for (const ScalarFieldPoint& point : p.scalarField) EXPECT_EQ(point.position.z, 0.0f);
  EXPECT_EQ(p.scalarField[5].position, Vector3(1, 2, 0));
  // No samples on an axis: the new field is empty.
  for (const glm::ivec3 counts :
       {glm::ivec3(0, 10, 10), glm::ivec3(10, 0, 10), glm::ivec3(10, 10, 0)}) {
    p.BuildScalarField(counts.x, counts.y, counts.z, 1);
    EXPECT_TRUE(p.scalarField.empty());
  }
}

}  // namespace
}  // namespace valdrek
