#include "game/planet/surface/setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/economy/weapon_upgrade_manager.h"
#include "game/planet/planet_layers.h"
#include "game/planet/planet_ring.h"
#include "game/planet/surface/marching_cubes.h"
#include "game/planet/surface/potential.h"
#include "game/planet/surface/set_property_block.h"
#include "game/planet/surface/surface_builder.h"
#include "tests/game/planet/planet_test_scene.h"
#include "tests/game/planet/surface/impact_storm.h"
#include "tests/game/planet/surface/surface_reference.h"
#include "tests/game/planet/surface/surface_scene.h"

namespace valdrek {
namespace {

using nlohmann::json;
using reference::FirstDifference;
using testing::CurrentMesh;
using testing::FieldAt;
using testing::ImpactJson;
using testing::LoadSurfaceScene;
using testing::SettingsOf;
using testing::SurfaceScene;
using testing::SurfaceSceneJson;
using testing::TestWorld;

// Runs a callback in its Update, so that a test can act in the middle of a frame.
class UpdateProbe : public Component {
 public:
  // May be left empty, in which case Update does nothing. The callbacks capture test locals by
  // reference, so step the world only while those are alive.
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

// A 16-sample grid around a closed ball: with sphere radius 10 the surface lies 5 from the
// centre, well inside the samples' span of -8 to 7.
json BallFields(json extra = json::object()) {
  json fields = {{"nX", 16}, {"nY", 16}, {"nZ", 16}};
  // Entries in extra replace the defaults of the same name, so a case can override the grid size
  // as well as add fields.
  fields.update(extra);
  return fields;
}
const json kBallField = {{"sphereRadius", 10}};

std::vector<std::string> ErrorLines(TestWorld& world) {
  std::vector<std::string> out;
  for (const auto& e : world.log().entries())
    if (e.level == LogLevel::Error) out.push_back(e.message);
  return out;
}

// The index list holds three entries per triangle: corner 1 of triangle 2 is entry 3 * 2 + 1 = 7,
// which then picks the vertex.
Vector3 Corner(const Mesh& mesh, size_t triangle, int k) {
  return mesh.vertices()[mesh.GetTriangles()[3 * triangle + static_cast<size_t>(k)]];
}

// (b - a) x (c - a) of a mesh triangle: the side its front shows to.
Vector3 FrontOf(const Mesh& mesh, size_t triangle) {
  // The result is not normalised: its length is twice the triangle's area, near zero for a sliver,
  // and swapping two corners flips its sign.
  const Vector3 a = Corner(mesh, triangle, 0);
  return glm::cross(Corner(mesh, triangle, 1) - a, Corner(mesh, triangle, 2) - a);
}

// A vector too short to have a direction becomes zero instead of being divided by almost nothing,
// so a degenerate triangle adds nothing to a sum of normals.
Vector3 Unit(Vector3 v) {
  const float length = glm::length(v);
  return length > 0.00001f ? v / length : Vector3(0);
}

// Mesh arrays equal bit for bit to a rebuild outside the scene.
void ExpectSameMesh(const Mesh& mesh, const SurfaceMesh& want) {
  // FirstDifference gives -1 when the arrays match, otherwise something else, so a failure prints
  // where to look.
  EXPECT_EQ(FirstDifference(mesh.vertices(), want.vertices), -1);
  // Copied so that both sides of the comparison have the same element type.
  const std::vector<uint32_t> indices(want.indices.begin(), want.indices.end());
  EXPECT_EQ(mesh.GetTriangles(), indices);
  EXPECT_EQ(FirstDifference(mesh.normals(), want.normals), -1);
  EXPECT_EQ(FirstDifference(mesh.uv(), want.uv), -1);
  EXPECT_EQ(FirstDifference(mesh.colors(), want.colors), -1);
}

TEST(SetupTest, TheStartStepRegistersSamplesAndSpawnsTheMeshObject) {
  TestWorld world;
  SurfaceScene s = LoadSurfaceScene(
      world, SurfaceSceneJson(
                 {{"planetScale", {2, 3, 4}}, {"meshMaterial", "assets/materials/level_1_piece"}}));
  ASSERT_TRUE(s.setup);
  // Before the start step: no field, no mesh object, no registration.
  EXPECT_TRUE(s.potential->scalarField.empty());
  EXPECT_EQ(world.FindObject("Marching Cubes Mesh"), nullptr);
  ASSERT_TRUE(WeaponUpgradeManager::Instance);
  EXPECT_FALSE(WeaponUpgradeManager::Instance->MeshGenerator);
  EXPECT_TRUE(s.setup->meshChanged);

  // What the first frame's Update sees: the start step has run, the rebuild has not.
  int updates = 0;
  // Each flag starts at the opposite of what is expected below, so a probe that never ran would
  // fail the test.
  bool objectInUpdate = false, meshInUpdate = true, dirtyInUpdate = false;
  s.surface->AddComponent<UpdateProbe>().onUpdate = [&] {
    // Only the first call records; later frames would see the finished mesh and overwrite the
    // answers.
    if (updates++ > 0) return;
    objectInUpdate = s.setup->meshObject && s.setup->_meshFilter;
    meshInUpdate = CurrentMesh(*s.setup) != nullptr;
    dirtyInUpdate = s.setup->meshChanged;
  };
  world.Step();
  EXPECT_TRUE(objectInUpdate);
  EXPECT_FALSE(meshInUpdate);
  EXPECT_TRUE(dirtyInUpdate);

  EXPECT_EQ(WeaponUpgradeManager::Instance->MeshGenerator.get(), s.setup);
  // The default grid has 10 samples on each axis, 10 * 10 * 10 = 1000.
  EXPECT_EQ(s.potential->scalarField.size(), 1000u);

  GameObject* mesh = world.FindObject("Marching Cubes Mesh");
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(s.setup->meshObject.get(), mesh);
  // With no parent, the local values below are also the world ones, so the mesh object does not
  // inherit the transform of the surface object.
  EXPECT_EQ(mesh->transform().parent(), nullptr);
  EXPECT_EQ(mesh->transform().localPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(mesh->transform().localRotation(), Quaternion(1, 0, 0, 0));
  EXPECT_EQ(mesh->transform().localScale(), Vector3(2, 3, 4));
  EXPECT_EQ(mesh->layer(), PlanetPieceLayer);
  // Pins the number behind the constant as well, so that changing PlanetPieceLayer fails here.
  EXPECT_EQ(mesh->layer(), 6);

  auto* filter = mesh->GetComponent<MeshFilter>();
  auto* renderer = mesh->GetComponent<MeshRenderer>();
  auto* collider = mesh->GetComponent<MeshCollider>();
  ASSERT_TRUE(filter && renderer && collider);
  EXPECT_EQ(s.setup->_meshFilter.get(), filter);
  EXPECT_EQ(s.setup->meshR.get(), renderer);
  EXPECT_EQ(s.setup->_meshCollider.get(), collider);
  EXPECT_NE(mesh->GetComponent<SetPropertyBlock>(), nullptr);
  EXPECT_EQ(mesh->GetComponent<PlanetRotation>(), nullptr);  // rotate is off by default
  EXPECT_EQ(renderer->shadowCastingMode, ShadowCastingMode::Off);
  EXPECT_EQ(renderer->motionVectorGenerationMode, MotionVectorGenerationMode::ForceNoMotion);
  EXPECT_EQ(renderer->lightProbeUsage, LightProbeUsage::Off);
  ASSERT_NE(s.setup->meshMaterial.get(), nullptr);
  EXPECT_EQ(renderer->sharedMaterial(), s.setup->meshMaterial.get());
  EXPECT_EQ(renderer->sharedMaterials.size(), 1u);

  // Occupancy: the cells within half the sphere radius (7.5) of the origin.
  EXPECT_EQ(s.setup->originalVolumePoints, 975);
  EXPECT_EQ(s.setup->volumePoints, 975);
  const OccupancyGrid& grid = s.setup->OccupancyMesh();
  EXPECT_EQ(grid.OccupiedCount(), 975);
  // Index 5 is the origin on each axis. Cell (0, 0, 0) stands for (-5, -5, -5), 8.66 away and
  // free; cell (9, 9, 9) stands for (4, 4, 4), 6.93 away and occupied.
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y)
      for (int z = 0; z < 10; ++z)
        EXPECT_EQ(grid.IsOccupied(x, y, z), glm::length(Vector3(x - 5, y - 5, z - 5)) <= 7.5f);

  // The first late step built the first mesh and left the generator clean.
  ASSERT_NE(filter->sharedMesh, nullptr);
  EXPECT_GT(filter->sharedMesh->vertexCount(), 0);
  // Filter and collider share one mesh object, so what is drawn and what is hit have the same
  // shape.
  EXPECT_EQ(collider->sharedMesh(), filter->sharedMesh);
  EXPECT_FALSE(s.setup->meshChanged);
  EXPECT_EQ(ErrorLines(world), std::vector<std::string>());
}

TEST(SetupTest, RotateSpinsTheMeshObjectOneTurnPerDuration) {
  struct Case {
    json fields;
    bool spins;
    float duration;
  };
  const Case cases[] = {
      {json::object(), false, 0},
      {{{"rotate", true}}, true, 400},  // the default duration
      {{{"rotate", true}, {"rotateduration", 40}}, true, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields.dump());
    TestWorld world;
    SurfaceScene s = LoadSurfaceScene(world, SurfaceSceneJson(c.fields));
    ASSERT_TRUE(s.setup);
    world.Step();
    GameObject* mesh = s.setup->meshObject.get();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetComponent<PlanetRotation>() != nullptr, c.spins);
    const double seconds = 10;
    world.StepSeconds(seconds);
    const Quaternion turned = mesh->transform().localRotation();
    // Leaves before the divisions below, as the duration of this case is 0.
    if (!c.spins) {
      EXPECT_EQ(turned, Quaternion(1, 0, 0, 0));
      continue;
    }
    // About the local up axis; allow a frame or two either way for when the spin began.
    const float frame = 360.0f / c.duration / 60.0f;
    // A duration of 400 gives 360 * 10 / 400 = 9 degrees with 0.015 per frame; a duration of 40
    // gives 90 degrees with 0.15 per frame.
    const float degrees = 360.0f * static_cast<float>(seconds) / c.duration;
    const Quaternion want = glm::angleAxis(glm::radians(degrees), Vector3(0, 1, 0));
    EXPECT_LE(testing::AngleBetween(turned, want), 2 * frame + 1e-3f) << degrees;
    // Measured against no turn at all, which rules out a mesh object that has the component but
    // stands still.
    EXPECT_GT(testing::AngleBetween(turned, Quaternion(1, 0, 0, 0)), degrees - 2 * frame);
  }
}

TEST(SetupTest, ImpactsOfOneFrameLeadToOneRebuildLateInThatFrameWithAllOfThem) {
  TestWorld world;
  SurfaceScene s = LoadSurfaceScene(world, SurfaceSceneJson(BallFields(), kBallField));
  ASSERT_TRUE(s.setup);
  world.Step(2);
  // Holding the old mesh keeps its address taken, so a different pointer later really means a new
  // mesh and not reused memory.
  const std::shared_ptr<Mesh> before = CurrentMesh(*s.setup);
  ASSERT_NE(before, nullptr);

  int updates = 0;
  bool rebuiltInAddImpact = true, dirtyAfterImpacts = false;
  const Impact first({0, 0, -5}, 2, 1.5f), second({5, 0, 0}, 3, 1.75f);
  s.surface->AddComponent<UpdateProbe>().onUpdate = [&] {
    // The first call sees 0 and returns, the second sees 1 and adds the impacts, later ones see 2
    // or more and return.
    if (updates++ != 1) return;  // the frame after the probe's start
    s.setup->AddImpact(first);
    s.setup->AddImpact(second);
    // Read still inside Update, right after both calls: AddImpact must only have set the flag,
    // leaving the build to the late step of the same frame.
    rebuiltInAddImpact = CurrentMesh(*s.setup) != before;
    dirtyAfterImpacts = s.setup->meshChanged;
  };
  world.Step();  // the probe starts; no impact yet
  EXPECT_EQ(CurrentMesh(*s.setup), before);
  world.Step();
  EXPECT_FALSE(rebuiltInAddImpact);
  EXPECT_TRUE(dirtyAfterImpacts);
  const std::shared_ptr<Mesh> after = CurrentMesh(*s.setup);
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
  EXPECT_FALSE(s.setup->meshChanged);
  ASSERT_EQ(s.potential->impacts.size(), 2u);
  EXPECT_EQ(s.potential->impacts[0], first);  // the mesh object sits at the origin, unscaled
  EXPECT_EQ(s.potential->impacts[1], second);

  // The rebuild holds both impacts: the same arrays as a rebuild of the pair, and not those
  // of the first alone.
  const SurfaceSettings settings = SettingsOf(*s.setup, *s.potential);
  ExpectSameMesh(*after, BuildSurfaceMesh(settings, s.potential->impacts));
  const Impact onlyFirst[] = {first};
  const SurfaceMesh single = BuildSurfaceMesh(settings, onlyFirst);
  // Shows that the second impact does change the shape; otherwise the match above would also pass
  // for a rebuild that had missed it.
  EXPECT_NE(FirstDifference(after->vertices(), single.vertices), -1);

  // Without impacts the later frames rebuild nothing.
  const std::weak_ptr<Mesh> kept = after;
  for (int frame = 0; frame < 5; ++frame) {
    world.Step();
    EXPECT_EQ(CurrentMesh(*s.setup), after) << frame;
  }
  EXPECT_FALSE(kept.expired());
}

// Which side each triangle faces and where the normals point, against the field itself.
TEST(SetupTest, FrontsFaceOutOfTheSolidForAPositiveThresholdAndIntoItOtherwise) {
  // Two impacts at the centre, reach 6, make the value -1 + 0.2667 r near it: a hollow
  // whose inside has the lower values, so "out of the solid" points toward the centre.
  const json hollow = json::array({ImpactJson({0, 0, 0}, 6, 1), ImpactJson({0, 0, 0}, 6, 1)});
  struct Case {
    const char* name;
    float threshold;
    json setup;
    json potential;
  };
  // The hollow's wall lies where -1 + 0.2667 r equals the threshold: r = 5.63 for 0.5, 3.75 for 0
  // and 2.81 for -0.25, each inside the impacts' reach of 6.
  const Case cases[] = {
      {"default corners", 0.5f, json::object(), json::object()},
      {"ball", 0.5f, BallFields(), kBallField},
      {"hollow at 0.5", 0.5f, BallFields(), {{"impacts", hollow}}},
      {"hollow at 0", 0, BallFields(), {{"impacts", hollow}}},
      {"hollow at -0.25", -0.25f, BallFields(), {{"impacts", hollow}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json setupFields = c.setup;
    setupFields["thresholdValue"] = c.threshold;
    // Without welding a vertex belongs to one triangle, so the normal of its first corner can
    // stand for the whole face. Welded normals would mix in the neighbours.
    setupFields["vertexWelding"] = false;
    TestWorld world;
    SurfaceScene s = LoadSurfaceScene(world, SurfaceSceneJson(setupFields, c.potential));
    ASSERT_TRUE(s.setup);
    world.Step();
    const std::shared_ptr<Mesh> mesh = CurrentMesh(*s.setup);
    ASSERT_NE(mesh, nullptr);
    ASSERT_GT(mesh->triangleCount(), 0);
    // Evaluates the field directly at a point, so the expected side comes from the values and not
    // from the triangles under test.
    const auto field = [&](Vector3 p) {
      return FieldAt(p, s.potential->sphereCenter, s.potential->sphereRadius, s.potential->impacts);
    };
    // Is the field lower a little way along `direction` from `p` than against it?
    const auto lowerAlong = [&](Vector3 p, Vector3 direction) {
      // Compares two points 0.4 apart across the surface; only the sign of the change matters, not
      // its size.
      return field(p + 0.2f * direction) < field(p - 0.2f * direction);
    };
    int checked = 0;
    for (size_t t = 0; t < static_cast<size_t>(mesh->triangleCount()); ++t) {
      const Vector3 front = FrontOf(*mesh, t);
      // A triangle with almost no area has no dependable front, so its direction would be rounding
      // noise.
      if (glm::length(front) <= 1e-4f) continue;
      const Vector3 centre =
          (Corner(*mesh, t, 0) + Corner(*mesh, t, 1) + Corner(*mesh, t, 2)) / 3.0f;
      // The winding depends on the threshold's sign, and 0 counts with the negative ones. The
      // normals, checked next, point toward lower values in each case.
      EXPECT_EQ(lowerAlong(centre, Unit(front)), c.threshold > 0) << "triangle " << t;
      const Vector3 normal = mesh->normals()[mesh->GetTriangles()[3 * t]];
      EXPECT_TRUE(lowerAlong(centre, normal)) << "triangle " << t;
      ++checked;
    }
    // Keeps the test from passing with each triangle skipped as degenerate.
    EXPECT_GT(checked, 0);
  }
}

TEST(SetupTest, TheDefaultSurfaceCutsOffSevenCornersOfTheGrid) {
  TestWorld world;
  SurfaceScene s = LoadSurfaceScene(world);
  ASSERT_TRUE(s.setup);
  world.Step();
  // 25 samples lie outside the solid, all farther than 7.5 from the centre.
  int outside = 0;
  for (const ScalarFieldPoint& p : s.potential->scalarField) {
    // The field's positions run from 0 to 9 with the centre at (5, 5, 5), while the mesh vertices
    // below are centred on the origin.
    if (p.potential > 0.5f) continue;
    ++outside;
    EXPECT_GT(glm::length(p.position - Vector3(5, 5, 5)), 7.5f);
  }
  // Counted as offsets from the centre: (-5, -5, -5) is 1, the kinds (-5, -5, ±4) and (-5, -5, ±3)
  // are 6 each, and (-5, ±4, ±4) is 12, at 7.55 just outside. That makes 25.
  EXPECT_EQ(outside, 25);

  const std::shared_ptr<Mesh> mesh = CurrentMesh(*s.setup);
  ASSERT_NE(mesh, nullptr);
  ASSERT_GT(mesh->vertexCount(), 0);
  // An octant is recorded as the signs of the three coordinates, so the set's size is the number
  // of corners that were cut.
  std::set<std::tuple<bool, bool, bool>> octants;
  for (const Vector3& v : mesh->vertices()) {
    // The cut lies near the threshold distance, 7.5, and away from every axis plane.
    EXPECT_NEAR(glm::length(v), 7.5f, 0.1f);
    // The cut comes closest to an axis plane on an edge like (-5, -5, z), where 25 + 25 + z * z =
    // 56.25 gives z = 2.5; 2.4 leaves room for interpolation.
    EXPECT_GE(std::min({std::abs(v.x), std::abs(v.y), std::abs(v.z)}), 2.4f);
    octants.insert({v.x > 0, v.y > 0, v.z > 0});
  }
  // The samples reach 4 on the positive side: the corner (4, 4, 4), 6.93 away, is solid.
  EXPECT_EQ(octants.size(), 7u);
  EXPECT_EQ(octants.count({true, true, true}), 0u);
}

TEST(SetupTest, WeldingSharesVerticesAndSumsTheirFaceNormals) {
  for (const bool welding : {false, true}) {
    SCOPED_TRACE(welding ? "welding" : "no welding");
    TestWorld world;
    SurfaceScene s = LoadSurfaceScene(
        world, SurfaceSceneJson(BallFields({{"vertexWelding", welding}}),
                                {{"sphereRadius", 10},
                                 {"impacts", json::array({ImpactJson({2, 3, -4}, 2.5f, 1)})}}));
    ASSERT_TRUE(s.setup);
    world.Step();
    const std::shared_ptr<Mesh> mesh = CurrentMesh(*s.setup);
    ASSERT_NE(mesh, nullptr);
    const auto triangles = static_cast<size_t>(mesh->triangleCount());
    ASSERT_GT(triangles, 0u);
    const std::vector<uint32_t>& indices = mesh->GetTriangles();
    const std::vector<Vector3>& normals = mesh->normals();
    ASSERT_EQ(normals.size(), static_cast<size_t>(mesh->vertexCount()));
    // With the positive threshold the front is the side the normals point to.
    if (!welding) {
      // Three vertices of its own for each triangle, so nothing is shared and each normal is that
      // of a single face.
      EXPECT_EQ(static_cast<size_t>(mesh->vertexCount()), 3 * triangles);
      for (size_t t = 0; t < triangles; ++t) {
        const Vector3 face = Unit(FrontOf(*mesh, t));
        for (int k = 0; k < 3; ++k) {
          const Vector3 n = normals[indices[3 * t + static_cast<size_t>(k)]];
          EXPECT_NEAR(glm::length(n - face), 0.0f, 1e-5f) << "triangle " << t;
        }
      }
      continue;
    }
    EXPECT_LT(static_cast<size_t>(mesh->vertexCount()), 3 * triangles);
    std::set<std::tuple<float, float, float>> positions;
    for (const Vector3& v : mesh->vertices()) positions.insert({v.x, v.y, v.z});
    // Positions compared exactly: a welded mesh must not hold the same point twice.
    EXPECT_EQ(positions.size(), static_cast<size_t>(mesh->vertexCount()));
    std::vector<Vector3> sums(normals.size(), Vector3(0));
    std::vector<int> uses(normals.size(), 0);
    for (size_t t = 0; t < triangles; ++t) {
      // Scaled to length 1 before summing, so a large triangle weighs no more than a small one in
      // the vertex normal.
      const Vector3 face = Unit(FrontOf(*mesh, t));
      for (int k = 0; k < 3; ++k) {
        sums[indices[3 * t + static_cast<size_t>(k)]] += face;
        ++uses[indices[3 * t + static_cast<size_t>(k)]];
      }
    }
    int shared = 0;
    for (size_t v = 0; v < normals.size(); ++v) {
      // The sum is normalised again, so the stored normal is the direction of the summed faces.
      // The tolerance allows for a different order of addition.
      EXPECT_NEAR(glm::length(normals[v] - Unit(sums[v])), 0.0f, 1e-4f) << "vertex " << v;
      if (uses[v] > 1) ++shared;
    }
    // At least one vertex must serve several corners, or the sums would be single faces and the
    // check would say nothing about welding.
    EXPECT_GT(shared, 0);
  }
}

TEST(SetupTest, TogglingWeldingAppliesFromTheNextRebuild) {
  TestWorld world;
  SurfaceScene s = LoadSurfaceScene(world, SurfaceSceneJson(BallFields(), kBallField));
  ASSERT_TRUE(s.setup);
  world.Step();
  const std::shared_ptr<Mesh> welded = CurrentMesh(*s.setup);
  ASSERT_NE(welded, nullptr);
  // Fewer than three vertices per triangle is the sign of welding used throughout this test;
  // exactly three means it was off.
  ASSERT_LT(welded->vertexCount(), 3 * welded->triangleCount());

  // As a scene-bound control calls it.
  const TypeInfo* type = TypeRegistry::Get().Find("Setup");
  ASSERT_NE(type, nullptr);
  const MethodInfo* toggle = type->FindMethod("togglevertexWelding");
  ASSERT_NE(toggle, nullptr);
  toggle->call(*s.setup, MethodArg(false));
  EXPECT_FALSE(s.setup->vertexWelding);
  // The toggle must not mark the mesh as changed, so the new setting waits for whatever asks for
  // the next rebuild.
  EXPECT_FALSE(s.setup->meshChanged);
  world.Step(3);
  EXPECT_EQ(CurrentMesh(*s.setup), welded);  // no rebuild was asked for

  // An impact is what asks for the rebuild here; the builder then reads the welding flag as it
  // stands at that moment.
  s.setup->AddImpact(Impact({0, 0, -5}, 1.5f, Time::time()));
  world.Step();
  const std::shared_ptr<Mesh> plain = CurrentMesh(*s.setup);
  ASSERT_NE(plain, welded);
  EXPECT_EQ(plain->vertexCount(), 3 * plain->triangleCount());

  s.setup->togglevertexWelding(true);
  s.setup->AddImpact(Impact({0, 0, 5}, 1.5f, Time::time()));
  world.Step();
  EXPECT_LT(CurrentMesh(*s.setup)->vertexCount(), 3 * CurrentMesh(*s.setup)->triangleCount());
}

// Shoots along the z axis toward the centre from z = -20, so the first hit is the near side of the
// ball at negative z. The mask 1 << 6 leaves out objects on other layers.
bool RayAlongZ(RaycastHit& hit) {
  return Physics::Raycast(Vector3(0, 0, -20), Vector3(0, 0, 1), hit, Physics::kInfinity,
                          1 << PlanetPieceLayer);
}

TEST(SetupTest, TheColliderTakesUpEachRebuiltShape) {
  TestWorld world;
  SurfaceScene s = LoadSurfaceScene(world, SurfaceSceneJson(BallFields(), kBallField));
  ASSERT_TRUE(s.setup);
  world.Step();
  MeshCollider* collider = s.setup->_meshCollider.get();
  ASSERT_NE(collider, nullptr);
  EXPECT_EQ(collider->sharedMesh(), CurrentMesh(*s.setup));
  // Ready at once: the polygoniser's grid of triangles, no tree.
  EXPECT_TRUE(collider->usesTriangleGrid());
  RaycastHit hit;
  ASSERT_TRUE(RayAlongZ(hit));
  EXPECT_EQ(hit.collider, collider);
  EXPECT_NEAR(hit.point.z, -5.0f, 0.1f);

  // A deep hole where the ray enters: the value at (0, 0, -z) is 1 - z/10 - (1 - (5 - z)/4),
  // 0.5 at z = 2.14, so the ray now runs on to -2.14.
  s.setup->AddImpact(Impact({0, 0, -5}, 4, Time::time()));
  world.Step();
  EXPECT_EQ(collider->sharedMesh(), CurrentMesh(*s.setup));
  EXPECT_TRUE(collider->usesTriangleGrid());
  ASSERT_TRUE(RayAlongZ(hit));
  EXPECT_EQ(hit.collider, collider);
  // Solving 0.35 z = 0.75 gives 2.143, between the samples at -2 and -3. The value is linear along
  // the axis there, which is why the tolerance can be this tight.
  EXPECT_NEAR(hit.point.z, -2.143f, 0.01f);
}

TEST(SetupTest, ARebuildWithoutTrianglesLeavesTheColliderAndOldCoordinatesAlone) {
  TestWorld world;
  SurfaceScene s = LoadSurfaceScene(world, SurfaceSceneJson(BallFields(), kBallField));
  ASSERT_TRUE(s.setup);
  world.Step();
  const std::shared_ptr<Mesh> full = CurrentMesh(*s.setup);
  ASSERT_NE(full, nullptr);
  // Copies, not references, so that a write into the old mesh during the empty rebuild would show
  // up in the comparison below.
  const std::vector<Vector2> uv = full->uv();
  const std::vector<Color> colors = full->colors();
  ASSERT_FALSE(uv.empty());

  // An impact whose reach covers the whole grid clears every sample.
  s.setup->AddImpact(Impact({0, 0, 0}, 100, Time::time()));
  world.Step();
  const std::shared_ptr<Mesh> empty = CurrentMesh(*s.setup);
  ASSERT_NE(empty, nullptr);
  EXPECT_NE(empty, full);
  EXPECT_EQ(empty->vertexCount(), 0);
  EXPECT_EQ(empty->triangleCount(), 0);
  EXPECT_TRUE(empty->uv().empty());
  EXPECT_TRUE(empty->colors().empty());
  // The filter now shows the empty mesh while the collider keeps the last shape that had
  // triangles, so the two differ until a later rebuild yields some.
  EXPECT_EQ(s.setup->_meshCollider->sharedMesh(), full);
  EXPECT_EQ(FirstDifference(full->uv(), uv), -1);
  EXPECT_EQ(FirstDifference(full->colors(), colors), -1);
  RaycastHit hit;
  ASSERT_TRUE(RayAlongZ(hit));  // the collider still has the old shape
  EXPECT_NEAR(hit.point.z, -5.0f, 0.1f);
  EXPECT_FALSE(s.setup->meshChanged);
}

TEST(SetupTest, AFirstRebuildWithoutTrianglesGivesAnEmptyMeshAndNoCollider) {
  TestWorld world;
  // No sample lies within 0.4 of (0.5, 0.5, 0.5): the nearest are 0.87 away.
  SurfaceScene s = LoadSurfaceScene(
      world,
      SurfaceSceneJson(json::object(), {{"sphereRadius", 0.4}, {"sphereCenter", {0.5, 0.5, 0.5}}}));
  ASSERT_TRUE(s.setup);
  world.Step();
  const std::shared_ptr<Mesh> mesh = CurrentMesh(*s.setup);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->vertexCount(), 0);
  // The collider component exists but was given no mesh: an empty rebuild does not assign one, and
  // unlike in the test above there is no earlier shape to keep.
  EXPECT_EQ(s.setup->_meshCollider->sharedMesh(), nullptr);
  RaycastHit hit;
  EXPECT_FALSE(RayAlongZ(hit));
  EXPECT_EQ(ErrorLines(world), std::vector<std::string>());
}

TEST(SetupTest, TheSupersededMeshIsReleased) {
  TestWorld world;
  SurfaceScene s = LoadSurfaceScene(world, SurfaceSceneJson(BallFields(), kBallField));
  ASSERT_TRUE(s.setup);
  world.Step();
  std::vector<std::weak_ptr<Mesh>> old;
  for (int i = 0; i < 4; ++i) {
    // Stored as a weak pointer, so the test itself does not keep the old mesh alive.
    old.push_back(CurrentMesh(*s.setup));
    s.setup->AddImpact(Impact({static_cast<float>(i) - 2, 0, -5}, 1.5f, Time::time()));
    world.Step();
    // Looks at each earlier mesh again, not just the latest, so a reference left in the filter,
    // the collider or the generator would be noticed.
    for (size_t k = 0; k < old.size(); ++k) EXPECT_TRUE(old[k].expired()) << i << " " << k;
  }
  // Someone else's hold keeps it alive until let go.
  std::shared_ptr<Mesh> held = CurrentMesh(*s.setup);
  const std::weak_ptr<Mesh> watched = held;
  s.setup->AddImpact(Impact({0, 0, 5}, 1.5f, Time::time()));
  world.Step();
  EXPECT_NE(CurrentMesh(*s.setup), held);
  EXPECT_FALSE(watched.expired());
  // The test was the last owner, so the mesh goes at once, without another step.
  held.reset();
  EXPECT_TRUE(watched.expired());
}

TEST(SetupTest, MoreThan65535VerticesSwitchToThirtyTwoBitIndices) {
  // A shell between about 14 and 23 from the centre: outer sphere 46, hollowed by one
  // impact of reach 16 at the centre.
  for (const bool welding : {false, true}) {
    SCOPED_TRACE(welding ? "welding" : "no welding");
    TestWorld world;
    SurfaceScene s = LoadSurfaceScene(
        world, SurfaceSceneJson({{"nX", 48}, {"nY", 48}, {"nZ", 48}, {"vertexWelding", welding}},
                                {{"sphereRadius", 46},
                                 {"impacts", json::array({ImpactJson({0, 0, 0}, 16, 2)})}}));
    ASSERT_TRUE(s.setup);
    world.Step();
    const std::shared_ptr<Mesh> mesh = CurrentMesh(*s.setup);
    ASSERT_NE(mesh, nullptr);
    // Built outside the scene from the same settings and impacts, it gives the expected counts and
    // arrays for both index widths.
    const SurfaceMesh want =
        BuildSurfaceMesh(SettingsOf(*s.setup, *s.potential), s.potential->impacts);
    ASSERT_EQ(mesh->vertexCount(), static_cast<int>(want.vertices.size()));
    // The surface is the same in both runs; sharing vertices is what brings the count down to
    // where 16-bit indices suffice.
    if (welding) {
      EXPECT_LE(mesh->vertexCount(), 65535);
      EXPECT_EQ(mesh->indexFormat(), IndexFormat::UInt16);
    } else {
      EXPECT_GT(mesh->vertexCount(), 65535);
      EXPECT_EQ(mesh->indexFormat(), IndexFormat::UInt32);
    }
    EXPECT_FALSE(mesh->indexFormatWidened());  // chosen up front, not forced by the mesh
    // Every triangle intact, indices beyond 65,535 included.
    EXPECT_EQ(static_cast<size_t>(mesh->triangleCount()), want.triangleCount);
    ExpectSameMesh(*mesh, want);
    const std::vector<uint32_t>& indices = mesh->GetTriangles();
    ASSERT_FALSE(indices.empty());
    // The last vertex must be referenced. An index cut to 16 bits would wrap, 65,536 becoming 0,
    // and the largest one would come out too small.
    EXPECT_EQ(*std::max_element(indices.begin(), indices.end()),
              static_cast<uint32_t>(mesh->vertexCount() - 1));
    // Stricter than ErrorLines: a warning fails the test as well.
    for (const auto& e : world.log().entries()) EXPECT_EQ(e.level, LogLevel::Info) << e.message;
  }
}

TEST(SetupTest, TheMeshCarriesTextureCoordinatesAndCarvingColours) {
  TestWorld world;
  SurfaceScene s = LoadSurfaceScene(world, SurfaceSceneJson(BallFields(), kBallField));
  ASSERT_TRUE(s.setup);
  // Lets the clock move off 0, so that the impact's time in the red channel can be told from an
  // unset one.
  world.Step(30);
  const float when = Time::time();
  ASSERT_GT(when, 0.0f);
  const Vector3 centre{0, 0, -5};
  const float reach = 4;
  s.setup->AddImpact(Impact(centre, reach, when));
  world.Step();
  const std::shared_ptr<Mesh> mesh = CurrentMesh(*s.setup);
  ASSERT_NE(mesh, nullptr);
  const auto n = static_cast<size_t>(mesh->vertexCount());
  ASSERT_GT(n, 0u);
  ASSERT_EQ(mesh->uv().size(), n);
  ASSERT_EQ(mesh->colors().size(), n);
  EXPECT_EQ(FirstDifference(mesh->uv(), reference::CalculateUVs(mesh->vertices())), -1);
  // The first coordinate spans one unit shifted by 0.096, with the lower end left out and the
  // upper end included; the second lies in 0 to 1 with both ends included.
  for (const Vector2& uv : mesh->uv()) {
    EXPECT_GT(uv.x, 0.096f);
    EXPECT_LE(uv.x, 1.096f);
    EXPECT_GE(uv.y, 0.0f);
    EXPECT_LE(uv.y, 1.0f);
  }
  // A carved vertex lies on a cube edge with an end within the reach, so within reach + 1
  // and so within 1.5 x reach: red holds the impact's time. Untouched ones are green.
  const Color carved{when, 0, 0, 1}, untouched{0, 1, 0, 1};
  int carvedCount = 0, untouchedCount = 0;
  for (size_t v = 0; v < n; ++v) {
    const Color c = mesh->colors()[v];
    const float d = glm::length(mesh->vertices()[v] - centre);
    // Compared bit for bit, so the time has to arrive in the colour channel unrounded.
    const bool isCarved = reference::SameBits(c, carved);
    EXPECT_TRUE(isCarved || reference::SameBits(c, untouched)) << v;
    // With reach 4, vertices up to 3 away must be carved and those beyond 5 must not be. In
    // between either colour is accepted, but no third one.
    if (d <= reach - 1) {
      EXPECT_TRUE(isCarved) << v << " at " << d;
    }
    if (d > reach + 1) {
      EXPECT_FALSE(isCarved) << v << " at " << d;
    }
    (isCarved ? carvedCount : untouchedCount)++;
  }
  // Both kinds must occur, or one of the two distance checks would have had nothing to test.
  EXPECT_GT(carvedCount, 0);
  EXPECT_GT(untouchedCount, 0);
}

TEST(SetupTest, ImpactsClearOnlyOccupiedCells) {
  TestWorld world;
  SurfaceScene s = LoadSurfaceScene(world);
  ASSERT_TRUE(s.setup);
  world.Step();
  ASSERT_EQ(s.setup->volumePoints, 975);
  // The grid kept by hand: cell (x, y, z) stands for (x - 5, y - 5, z - 5).
  bool model[10][10][10];
  const auto point = [](int x, int y, int z) { return Vector3(x - 5, y - 5, z - 5); };
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y)
      for (int z = 0; z < 10; ++z) model[x][y][z] = glm::length(point(x, y, z)) <= 7.5f;

  struct Case {
    Vector3 position;
    float power;
  };
  const Case cases[] = {
      {{0, 0, 0}, 2},        // 33 cells, all occupied
      {{0, 0, 0}, 2},        // the same region again: nothing left to clear
      {{1, 0, 0}, 2},        // half of it already cleared
      {{-5, -5, -5}, 1},     // a corner that was never occupied
      {{100, 100, 100}, 5},  // far outside: the search box clamps, nothing changes
      {{0.5f, 0.5f, 0.5f}, 100},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    int cleared = 0;
    for (int x = 0; x < 10; ++x)
      for (int y = 0; y < 10; ++y)
        for (int z = 0; z < 10; ++z)
          if (model[x][y][z] && glm::length(point(x, y, z) - c.position) <= c.power) {
            model[x][y][z] = false;
            ++cleared;
          }
    // Cells within 2 of the origin by squared distance: 1 at 0, 6 at 1, 12 at 2, 8 at 3 and 6 at
    // 4, together 33.
    if (i == 0) {
      EXPECT_EQ(cleared, 33);
    }
    // The repeated region, the never occupied corner and the far miss must clear nothing, which
    // guards against counting a cell twice or counting free ones.
    if (i == 1 || i == 3 || i == 4) {
      EXPECT_EQ(cleared, 0);
    }
    const int before = s.setup->volumePoints;
    // The counts are checked before the world is stepped, because clearing happens inside
    // AddImpact and does not wait for the rebuild.
    s.setup->AddImpact(Impact(c.position, c.power, Time::time()));
    EXPECT_EQ(s.setup->volumePoints, before - cleared) << i;
    EXPECT_EQ(s.setup->originalVolumePoints, 975) << i;
    for (int x = 0; x < 10; ++x)
      for (int y = 0; y < 10; ++y)
        for (int z = 0; z < 10; ++z)
          ASSERT_EQ(s.setup->OccupancyMesh().IsOccupied(x, y, z), model[x][y][z]) << i;
    world.Step();
  }
  // The last impact reaches 100 from near the centre and so takes whatever was still occupied.
  EXPECT_EQ(s.setup->volumePoints, 0);
}

TEST(SetupTest, RunningTheStartStepAgainRemarksTheVolumeAndKeepsTheMeshObject) {
  TestWorld world;
  SurfaceScene s = LoadSurfaceScene(world);
  ASSERT_TRUE(s.setup);
  world.Step();
  GameObject* mesh = s.setup->meshObject.get();
  ASSERT_NE(mesh, nullptr);
  // Fetched by name from the registry, which lets the test run the start step a second time by
  // hand.
  const MethodInfo* start = TypeRegistry::Get().Find("Setup")->FindMethod("RunStartStep");
  ASSERT_NE(start, nullptr);

  s.setup->AddImpact(Impact({0, 0, 0}, 2, Time::time()));
  // The centre cell and its six neighbours. The nearest to the origin is (-3, 0, 0), outside the
  // first impact's reach of 2, so the two regions do not overlap.
  s.setup->AddImpact(Impact({-4, 0, 0}, 1, Time::time()));  // 7 more cells
  world.Step();
  const int cleared = 33 + 7;
  ASSERT_EQ(s.setup->volumePoints, 975 - cleared);

  // Registration and field are wiped first, so that finding them restored proves that the second
  // run did the work.
  WeaponUpgradeManager::Instance->MeshGenerator = nullptr;
  s.potential->scalarField.clear();
  start->call(*s.setup, MethodArg());
  EXPECT_EQ(WeaponUpgradeManager::Instance->MeshGenerator.get(), s.setup);
  EXPECT_EQ(s.potential->scalarField.size(), 1000u);
  // Both counters now hold only the cells this run marked anew: 40, not 975, as the 935 still
  // occupied are not counted again. The grid itself is full once more.
  EXPECT_EQ(s.setup->originalVolumePoints, cleared);
  EXPECT_EQ(s.setup->volumePoints, cleared);
  EXPECT_EQ(s.setup->OccupancyMesh().OccupiedCount(), 975);
  // Nothing cleared since: nothing to re-mark.
  start->call(*s.setup, MethodArg());
  EXPECT_EQ(s.setup->originalVolumePoints, 0);
  EXPECT_EQ(s.setup->volumePoints, 0);
  EXPECT_EQ(s.setup->meshObject.get(), mesh);
  int meshObjects = 0;
  // The comparison adds 1 for a matching name, so the total shows whether a second mesh object was
  // spawned.
  world.engine().ForEachObject(
      [&](GameObject& go) { meshObjects += go.name() == "Marching Cubes Mesh"; });
  EXPECT_EQ(meshObjects, 1);
}

TEST(SetupTest, RebuildsOfTheSameImpactsAreBitIdentical) {
  // Enough cubes and impacts that the workers split the job differently from run to run.
  json impacts = json::array();
  for (int i = 0; i < 12; ++i) {
    // The impacts wind around the planet at radius 9 while sinking from 4 to -3.7. Their reach
    // cycles through 2, 2.25, 2.5 and 2.75, and their times run from 0 to 5.5.
    const float a = 0.7f * static_cast<float>(i);
    impacts.push_back(
        ImpactJson({9 * std::cos(a), 4 - 0.7f * static_cast<float>(i), 9 * std::sin(a)},
                   2 + 0.25f * static_cast<float>(i % 4), 0.5f * static_cast<float>(i)));
  }
  const json scene = SurfaceSceneJson({{"nX", 32}, {"nY", 32}, {"nZ", 32}},
                                      {{"sphereRadius", 24}, {"impacts", impacts}});
  TestWorld world;
  SurfaceScene s = LoadSurfaceScene(world, scene);
  ASSERT_TRUE(s.setup);
  world.Step();
  const std::shared_ptr<Mesh> first = CurrentMesh(*s.setup);
  ASSERT_NE(first, nullptr);
  ASSERT_GT(first->vertexCount(), 0);
  for (int round = 0; round < 3; ++round) {
    // Raises the flag directly to get a rebuild without a new impact. Such a rebuild can keep
    // earlier work, which is why a second world is built below as well.
    s.setup->meshChanged = true;
    world.Step();
    const std::shared_ptr<Mesh> again = CurrentMesh(*s.setup);
    ASSERT_NE(again, first);
    EXPECT_EQ(FirstDifference(again->vertices(), first->vertices()), -1) << round;
    EXPECT_EQ(again->GetTriangles(), first->GetTriangles()) << round;
    EXPECT_EQ(FirstDifference(again->normals(), first->normals()), -1) << round;
    EXPECT_EQ(FirstDifference(again->uv(), first->uv()), -1) << round;
    EXPECT_EQ(FirstDifference(again->colors(), first->colors()), -1) << round;
  }
  // And in another world.
  TestWorld other;
  // This world has no earlier result to reuse, so its first step computes the whole surface from
  // nothing.
  SurfaceScene t = LoadSurfaceScene(other, scene);
  ASSERT_TRUE(t.setup);
  other.Step();
  const std::shared_ptr<Mesh> elsewhere = CurrentMesh(*t.setup);
  ASSERT_NE(elsewhere, nullptr);
  EXPECT_EQ(FirstDifference(elsewhere->vertices(), first->vertices()), -1);
  EXPECT_EQ(elsewhere->GetTriangles(), first->GetTriangles());
}

TEST(SetupTest, EachRebuildRedoesOnlyWhatNewImpactsReachAndEqualsAFreshRebuild) {
  TestWorld world;
  SurfaceScene s = LoadSurfaceScene(
      world, SurfaceSceneJson({{"nX", 40}, {"nY", 40}, {"nZ", 40}}, {{"sphereRadius", 28}}));
  ASSERT_TRUE(s.setup);
  // Builds the whole surface once, so that the row counts read later cover only what the new
  // impacts caused.
  world.Step();
  // 40 samples per axis leave 39 cubes between them, and a row is a line of cubes along one axis,
  // so a full pass has 39 * 39 = 1521 rows.
  const int rows = 39 * 39;
  // The time is given by hand instead of taken from the clock, so that an impact can carry an
  // earlier time than one already added.
  struct Hit {
    Vector3 position;
    float power;
    float time;
  };
  // Carving over several frames: two in one frame, one whose time is earlier than the
  // latest (colours then take the latest in reach whatever the order), one of no power.
  const std::vector<std::vector<Hit>> frames = {
      {{{0, 0, -14}, 2, 1}},          {{{14, 0, 0}, 3, 2}, {{0, 14, 0}, 1.5f, 2}},
      {{{0.5f, 0.5f, -13}, 2.5f, 3}}, {{{0, 0, -13.5f}, 2, 1.5f}},
      {{{-14, 0, 0}, 0, 4}},          {{{0, -14, 0}, 2, 5}},
  };
  for (size_t f = 0; f < frames.size(); ++f) {
    for (const Hit& h : frames[f]) s.setup->AddImpact(Impact(h.position, h.power, h.time));
    world.Step();
    const std::shared_ptr<Mesh> mesh = CurrentMesh(*s.setup);
    ASSERT_NE(mesh, nullptr);
    SCOPED_TRACE("frame " + std::to_string(f));
    // The expected mesh is rebuilt in full from the whole impact list, so a region that should
    // have been redone but was left stale shows up as a difference.
    ExpectSameMesh(*mesh,
                   BuildSurfaceMesh(SettingsOf(*s.setup, *s.potential), s.potential->impacts));
    const int redone = s.cubes->triangleListModificationJob.RowsPolygonisedLastRun();
    EXPECT_GT(redone, 0);
    // Less than half of the 1521 rows, that is below 760, shows that the rest was kept. The lower
    // bound above holds for the impact of power 0 too.
    EXPECT_LT(redone, rows / 2);
    EXPECT_TRUE(s.setup->_meshCollider->usesTriangleGrid());
  }
  // A rebuild asked for with nothing new redoes nothing and changes nothing.
  const std::shared_ptr<Mesh> before = CurrentMesh(*s.setup);
  s.setup->meshChanged = true;
  world.Step();
  EXPECT_EQ(s.cubes->triangleListModificationJob.RowsPolygonisedLastRun(), 0);
  ExpectSameMesh(*CurrentMesh(*s.setup),
                 BuildSurfaceMesh(SettingsOf(*s.setup, *s.potential), s.potential->impacts));
  EXPECT_EQ(CurrentMesh(*s.setup)->vertexCount(), before->vertexCount());
  // Other settings: the whole surface again, still right.
  s.setup->thresholdValue = 0.45f;
  s.setup->meshChanged = true;
  world.Step();
  EXPECT_EQ(s.cubes->triangleListModificationJob.RowsPolygonisedLastRun(), rows);
  ExpectSameMesh(*CurrentMesh(*s.setup),
                 BuildSurfaceMesh(SettingsOf(*s.setup, *s.potential), s.potential->impacts));
}

TEST(SetupTest, AStormOfImpactsFrameByFrameEqualsFreshRebuilds) {
  // Impacts one or two a frame from a storm (on the surface, at the grid's edges and
  // corners, beyond it, odd powers and times), on a grid whose axis samples lie exactly on
  // the threshold, so that snapped cut points come and go.
  TestWorld world;
  SurfaceScene s = LoadSurfaceScene(
      world, SurfaceSceneJson({{"nX", 24}, {"nY", 24}, {"nZ", 24}}, {{"sphereRadius", 16}}));
  ASSERT_TRUE(s.setup);
  world.Step();
  const std::vector<Impact> storm = testing_support::ImpactStorm(31, 40, 24, 8);
  int kept = 0;
  for (size_t n = 0; n < storm.size(); ++n) {
    s.setup->AddImpact(storm[n]);
    if (n % 3 == 0 && n + 1 < storm.size()) s.setup->AddImpact(storm[++n]);
    world.Step();
    SCOPED_TRACE("impact " + std::to_string(n));
    const std::shared_ptr<Mesh> mesh = CurrentMesh(*s.setup);
    ASSERT_NE(mesh, nullptr);
    ExpectSameMesh(*mesh,
                   BuildSurfaceMesh(SettingsOf(*s.setup, *s.potential), s.potential->impacts));
    kept += s.cubes->triangleListModificationJob.RowsPolygonisedLastRun() < 23 * 23;
  }
  EXPECT_GT(kept, 0);
}

TEST(SetupTest, MissingWiringIsReportedAndBuildsNothing) {
  struct Case {
    const char* name;
    json scene;
    const char* error;
  };
  json noManager = SurfaceSceneJson();
  // These edits go by position: object 0 is the manager, and component 2 of object 1 is the one
  // holding the references. Reordering SurfaceSceneJson means changing the indices here.
  noManager["objects"].erase(0);
  json noPotential = SurfaceSceneJson();
  noPotential["objects"][1]["components"][2]["fields"].erase("potential");
  json noCubes = SurfaceSceneJson();
  noCubes["objects"][1]["components"][2]["fields"].erase("marchingCubesScript");
  const Case cases[] = {
      {"no manager", noManager, "Setup on 'Surface': no WeaponUpgradeManager in the scene"},
      {"no potential", noPotential, "Setup on 'Surface': no potential set"},
      {"no polygoniser", noCubes, "Setup on 'Surface': no marchingCubesScript set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld world;
    ASSERT_TRUE(world.LoadSceneJson("surface-test", c.scene.dump()));
    // The qualifier is needed: inside a test body plain Setup finds a member function that
    // GoogleTest declares in its Test base class to catch misspellings of SetUp.
    valdrek::Setup* setup = world.Find<valdrek::Setup>();
    ASSERT_NE(setup, nullptr);
    world.Step(3);
    const std::vector<std::string> errors = ErrorLines(world);
    // One error after three frames: the fault is reported once and not again in each frame.
    ASSERT_EQ(errors.size(), 1u);
    // Matches only the start of the message, so further text may follow.
    EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    EXPECT_NE(setup->meshObject.get(), nullptr);
    if (std::string(c.name) == "no manager") {
      EXPECT_NE(CurrentMesh(*setup), nullptr);  // the surface itself still works
    } else {
      EXPECT_EQ(CurrentMesh(*setup), nullptr);
      // The flag is lowered although nothing was built, so the generator does not try again in the
      // following frames.
      EXPECT_FALSE(setup->meshChanged);
    }
  }
}

TEST(SetupTest, AnImpactBeforeTheStartStepIsDroppedWithAnError) {
  TestWorld world;
  SurfaceScene s = LoadSurfaceScene(world);
  ASSERT_TRUE(s.setup);
  // No step has run yet, so the field is still empty and the occupancy has not been marked.
  s.setup->AddImpact(Impact({0, 0, 0}, 2, 0));
  EXPECT_TRUE(s.potential->impacts.empty());
  ASSERT_EQ(ErrorLines(world).size(), 1u);
  world.Step();
  // The full 975 cells and the still empty list show that the impact was dropped, not kept back
  // and applied once the start step had run.
  EXPECT_EQ(s.setup->volumePoints, 975);
  EXPECT_TRUE(s.potential->impacts.empty());
}

}  // namespace
}  // namespace valdrek
