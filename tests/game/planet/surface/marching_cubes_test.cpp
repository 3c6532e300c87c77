/*
 * Runs MarchingCubes inside a loaded surface scene and compares its triangles with those of the
 * reference polygoniser. A world step makes the generator rebuild: the component takes over the
 * grid counts, its job builds the triangles, and the generator's mesh is made from them. Called
 * directly, GetVerticesFromField leaves the job scheduled, and CompleteJob must follow before the
 * result is read. Wrong wiring has to end in one logged error and an empty result, and a cloned
 * component has to start with an idle job of its own.
 */
#include "game/planet/surface/marching_cubes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/render/mesh.h"
#include "game/planet/surface/potential.h"
#include "game/planet/surface/setup.h"
#include "tests/game/planet/surface/surface_reference.h"
#include "tests/game/planet/surface/surface_scene.h"

namespace valdrek {
namespace {

using nlohmann::json;
using testing::CurrentMesh;
using testing::ImpactJson;
using testing::LoadSurfaceScene;
using testing::SurfaceScene;
using testing::SurfaceSceneJson;
using testing::TestWorld;

// Keeps the full messages in log order, so a test can demand both the exact text and that nothing
// else went wrong.
std::vector<std::string> ErrorLines(TestWorld& world) {
  std::vector<std::string> out;
  for (const auto& e : world.log().entries())
    if (e.level == LogLevel::Error) out.push_back(e.message);
  return out;
}

// The triangles of the generator's mesh, corners in table order.
std::vector<ColoredTriangle> TrianglesOf(const Mesh& mesh, float threshold) {
  // Repacks the engine mesh into the job's mesh type, so that the generator's output and the job's
  // output go through the same reference conversion.
  SurfaceMesh m;
  m.vertices = mesh.vertices();
  m.colors = mesh.colors();
  m.indices = mesh.GetTriangles();
  return reference::TrianglesOf(m, threshold);
}

// An uneven grid, so that a mix-up of the axes shows.
const json kUnevenGrid = {{"nX", 12}, {"nY", 10}, {"nZ", 8}};

TEST(MarchingCubesTest, TheGeneratorsRebuildRunsTheJobOnItsGridAndImpacts) {
  TestWorld world;
  SurfaceScene s = LoadSurfaceScene(
      world,
      SurfaceSceneJson(kUnevenGrid, {{"sphereRadius", 9},
                                     {"impacts", json::array({ImpactJson({1, 1, -2}, 2, 3)})}}));
  ASSERT_TRUE(s.cubes);
  EXPECT_EQ(s.cubes->nX, 0);  // nothing copied before the first rebuild
  world.Step();
  // The counts come from the generator.
  EXPECT_EQ(s.cubes->nX, 12);
  EXPECT_EQ(s.cubes->nY, 10);
  EXPECT_EQ(s.cubes->nZ, 8);
  UpdateTriangleListJob& job = s.cubes->triangleListModificationJob;
  EXPECT_EQ(job.grid().nX, 12);
  EXPECT_EQ(job.grid().nY, 10);
  EXPECT_EQ(job.grid().nZ, 8);
  // There is one cube fewer than samples along each axis, so 12 x 10 x 8 samples give 693 cubes.
  EXPECT_EQ(job.CubeCount(), 11 * 9 * 7);
  EXPECT_EQ(job.thresholdValue(), 0.5f);
  EXPECT_EQ(job.impacts(), s.potential->impacts);
  // The generator waited for the job within the late step.
  EXPECT_FALSE(job.IsScheduled());
  // Its triangles are those of the field, in cube order, and make the mesh.
  const std::vector<ColoredTriangle> want =
      reference::Polygonise(s.potential->scalarField, 0.5f, s.potential->impacts);
  // Two empty lists would compare as equal, so the reference must have triangles for the
  // comparison to mean anything.
  ASSERT_FALSE(want.empty());
  ASSERT_NE(CurrentMesh(*s.setup), nullptr);
  // FirstDifference gives -1 when the lists match; the order of the triangles counts too.
  EXPECT_EQ(reference::FirstDifference(TrianglesOf(*CurrentMesh(*s.setup), 0.5f), want), -1);
}

TEST(MarchingCubesTest, GetVerticesFromFieldLeavesTheJobRunningOnACopyOfTheImpacts) {
  TestWorld world;
  SurfaceScene s = LoadSurfaceScene(world, SurfaceSceneJson(kUnevenGrid, {{"sphereRadius", 9}}));
  ASSERT_TRUE(s.cubes);
  world.Step();
  s.potential->impacts = {Impact({0, 0, 3}, 2.5f, 1), Impact({-2, 1, 0}, 1.5f, 4)};
  // The field must be rebuilt after the impacts are replaced, and with the scene's own 12 x 10 x 8
  // counts, since a field of another size is refused with an error.
  s.potential->BuildScalarField(12, 10, 8, 1);
  // Taken before the loop adds to the live list, this is what the job and the reference are both
  // expected to use.
  const std::vector<Impact> impacts = s.potential->impacts;
  for (const float threshold : {0.5f, 0.3f, -0.1f}) {
    SCOPED_TRACE(threshold);
    s.cubes->GetVerticesFromField(s.potential->scalarField, threshold);
    UpdateTriangleListJob& job = s.cubes->triangleListModificationJob;
    EXPECT_TRUE(job.IsScheduled());  // not waited for
    // The job works on its own copy: a later impact does not reach it.
    s.potential->impacts.push_back(Impact({0, 0, 0}, 3, 9));
    EXPECT_EQ(job.impacts(), impacts);
    s.cubes->CompleteJob();
    EXPECT_FALSE(job.IsScheduled());
    EXPECT_EQ(reference::FirstDifference(
                  reference::TrianglesOf(job.Mesh(), threshold),
                  reference::Polygonise(s.potential->scalarField, threshold, impacts)),
              -1);
    // Drops the impact added above. Otherwise the next threshold would start with three impacts
    // and the job's copy would no longer equal the expected two.
    s.potential->impacts = impacts;
  }
}

TEST(MarchingCubesTest, WrongWiringIsReportedAndYieldsNoTriangles) {
  struct Case {
    const char* name;
    bool wireSetup;
    int fieldSamples;  // samples handed in (the generator's grid has 1,000)
    const char* error;
  };
  const Case cases[] = {
      {"no setup", false, 1000,
       "MarchingCubes on 'Surface': no setup set, so the grid counts are unknown; no triangles"},
      {"a field of another grid", true, 999,
       "MarchingCubes on 'Surface': a field of 999 samples does not fit its setup's 10 x 10 x 10 "
       "grid; no triangles"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json scene = SurfaceSceneJson();
    // The indexes follow the layout that SurfaceSceneJson builds: the second component of the
    // second object is the one that loses its setup.
    if (!c.wireSetup) scene["objects"][1]["components"][1]["fields"].erase("setup");
    TestWorld world;
    SurfaceScene s = LoadSurfaceScene(world, scene);
    ASSERT_TRUE(s.cubes);
    world.Step();
    UpdateTriangleListJob& job = s.cubes->triangleListModificationJob;
    // The sample count also selects the route: 1,000 means the step above already met the fault,
    // while 999 calls the component directly after a normal rebuild.
    if (c.fieldSamples == 1000) {
      // Inside the generator's own rebuild: an empty mesh, no crash.
      ASSERT_NE(CurrentMesh(*s.setup), nullptr);
      EXPECT_EQ(CurrentMesh(*s.setup)->vertexCount(), 0);
    } else {
      // Works on a copy, so the scene's own field keeps its size. Both arrays shrink together to
      // 999, one short of 10 * 10 * 10.
      ScalarField field = s.potential->scalarField;
      field.potentials.resize(static_cast<size_t>(c.fieldSamples));
      field.impacted.resize(static_cast<size_t>(c.fieldSamples));
      s.cubes->GetVerticesFromField(field, 0.5f);
    }
    // In the second case the step has already produced triangles, so a zero here shows that the
    // refused call does not leave the earlier result behind.
    EXPECT_EQ(job.Mesh().triangleCount, 0u);
    const std::vector<std::string> errors = ErrorLines(world);
    // Exactly one error also means that the normal rebuild of the second case logged none.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], c.error);
  }
}

TEST(MarchingCubesTest, ACopySharesTheWiringButNotTheJob) {
  TestWorld world;
  SurfaceScene s = LoadSurfaceScene(world);
  ASSERT_TRUE(s.cubes);
  world.Step();
  // The original must hold triangles, or the copy's count of zero below would prove nothing.
  ASSERT_GT(CurrentMesh(*s.setup)->triangleCount(), 0);
  const TypeInfo* type = TypeRegistry::Get().Find("MarchingCubes");
  ASSERT_NE(type, nullptr);
  // The registry's clone function returns a base pointer that owns the copy; the cast below only
  // borrows it.
  std::unique_ptr<Component> clone = type->clone(*s.cubes);
  auto* copy = dynamic_cast<MarchingCubes*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->setup.get(), s.setup);
  EXPECT_EQ(copy->potential.get(), s.potential);
  // The count taken over in the rebuild is copied along with the wiring, unlike the job's state
  // and result.
  EXPECT_EQ(copy->nX, 10);
  EXPECT_FALSE(copy->triangleListModificationJob.IsScheduled());
  EXPECT_EQ(copy->triangleListModificationJob.Mesh().triangleCount, 0u);
}

}  // namespace
}  // namespace valdrek
