/*
 * Builds the JSON scene for the bench tests, loads it into a test world and hands back pointers to
 * the objects the tests work on. The loader finds those objects by name after one step, so the
 * names in the JSON and in the lookups must stay the same. Error lines in the world's log become
 * test failures during loading, and tests can gather them again later.
 */
#include "tests/game/testbench/bench_scene.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/planet/surface/potential.h"
#include "game/planet/surface/setup.h"

namespace valdrek::testing {

using nlohmann::json;

json BenchSceneJson(const std::vector<json>& extra_objects) {
  // The wall is a unit box scaled to a depth of 1 about the origin, so its near face lies at 0 -
  // 0.5 = -0.5, which kWallFront must match.
  json objects = {
      {{"name", "WeaponUpgrades"}, {"components", {{{"type", "WeaponUpgradeManager"}}}}},
      {{"name", "Surface"},
       {"components",
        {{{"type", "Potential"}},
         {{"type", "MarchingCubes"},
          {"fields", {{"setup", "/Surface"}, {"potential", "/Surface"}}}},
         {{"type", "Setup"},
          {"fields", {{"potential", "/Surface"}, {"marchingCubesScript", "/Surface"}}}}}}},
      {{"name", "Main Camera"},
       {"tag", "MainCamera"},
       {"position", {kCameraPosition.x, kCameraPosition.y, kCameraPosition.z}},
       {"components", {{{"type", "Camera"}}}}},
      {{"name", "Wall"},
       {"layer", 6},
       {"position", {0, 0, 0}},
       {"scale", {40, 40, 1}},
       {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {1, 1, 1}}}}}}}}};
  for (const json& o : extra_objects) objects.push_back(o);
  return {{"objects", objects}};
}

// The checks here record a failure without stopping the test, so after a failed load the returned
// pointers may be null.
BenchScene LoadBenchScene(TestWorld& world, const json& scene) {
  BenchScene s;
  EXPECT_TRUE(world.LoadSceneJson("bench-test", scene.dump()));
  world.Step();
  for (const std::string& e : Errors(world)) ADD_FAILURE() << e;
  if (GameObject* surface = world.FindObject("Surface")) {
    s.setup = surface->GetComponent<Setup>();
    s.potential = surface->GetComponent<Potential>();
  }
  if (GameObject* cam = world.FindObject("Main Camera")) s.camera = cam->GetComponent<Camera>();
  s.wall = world.FindObject("Wall");
  EXPECT_TRUE(s.setup && s.potential && s.camera && s.wall);
  return s;
}

Vector2 ScreenCentre(TestWorld& world) {
  const EngineSettings& screen = world.engine().settings();
  return Vector2(screen.screenWidth / 2.0f, screen.screenHeight / 2.0f);
}

std::vector<std::string> Errors(TestWorld& world) {
  std::vector<std::string> out;
  for (const auto& e : world.log().entries())
    if (e.level == LogLevel::Error) out.push_back(e.message);
  return out;
}

}  // namespace valdrek::testing
