/*
 * Supplies the surface component tests with a ready scene and the means to inspect it. A test
 * composes the JSON, loads it into its world, steps that world, and then reads the generator's
 * mesh or copies its settings for a separate rebuild. FieldAt stands apart and works from plain
 * numbers, without a scene.
 */
#include "tests/game/planet/surface/surface_scene.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "game/planet/surface/marching_cubes.h"
#include "game/planet/surface/potential.h"
#include "game/planet/surface/setup.h"

namespace valdrek::testing {

using nlohmann::json;

json SurfaceSceneJson(const json& setupFields, const json& potentialFields) {
  json setup = {{"potential", "/Surface"}, {"marchingCubesScript", "/Surface"}};
  // The merge replaces whole top-level keys, so a caller that passes "potential" or
  // "marchingCubesScript" overrides the wiring above.
  setup.update(setupFields);
  json potential = json::object();
  potential.update(potentialFields);
  // The brace depth matters: the extra pair around a lone component keeps "components" an array
  // with one object in it.
  return {{"objects",
           {{{"name", "WeaponUpgrades"}, {"components", {{{"type", "WeaponUpgradeManager"}}}}},
            {{"name", "Surface"},
             {"components",
              {{{"type", "Potential"}, {"fields", potential}},
               {{"type", "MarchingCubes"},
                {"fields", {{"setup", "/Surface"}, {"potential", "/Surface"}}}},
               {{"type", "Setup"}, {"fields", setup}}}}}}}};
}

json ImpactJson(Vector3 position, float power, float time) {
  return {{"impactPosition", {position.x, position.y, position.z}},
          {"impactPower", power},
          {"timeOfImpact", time}};
}

SurfaceScene LoadSurfaceScene(TestWorld& world, const json& scene) {
  SurfaceScene s;
  const bool loaded = world.LoadSceneJson("surface-test", scene.dump());
  // EXPECT is used because ASSERT can't return from a function with a result. Callers must
  // therefore check the pointers before using them.
  EXPECT_TRUE(loaded);
  for (const auto& e : world.log().entries()) EXPECT_NE(e.level, LogLevel::Error) << e.message;
  s.surface = world.FindObject("Surface");
  if (s.surface == nullptr) {
    ADD_FAILURE() << "no Surface object";
    return s;
  }
  s.setup = s.surface->GetComponent<Setup>();
  s.potential = s.surface->GetComponent<Potential>();
  s.cubes = s.surface->GetComponent<MarchingCubes>();
  EXPECT_TRUE(s.setup && s.potential && s.cubes);
  return s;
}

std::shared_ptr<Mesh> CurrentMesh(const Setup& setup) {
  return setup._meshFilter ? setup._meshFilter->sharedMesh : nullptr;
}

// Grid, threshold and welding come from the generator, the sphere from the field. Impacts are not
// included and must be passed to the rebuild separately.
SurfaceSettings SettingsOf(const Setup& setup, const Potential& potential) {
  SurfaceSettings s;
  s.nX = setup.nX;
  s.nY = setup.nY;
  s.nZ = setup.nZ;
  s.gridSize = setup.gridSize;
  s.sphereCenter = potential.sphereCenter;
  s.sphereRadius = potential.sphereRadius;
  s.thresholdValue = setup.thresholdValue;
  s.vertexWelding = setup.vertexWelding;
  return s;
}

// With radius 10, a point 4 from the centre has 0.6; an impact of power 2 at distance 1 takes 0.5,
// leaving 0.1. Compare the result with the threshold to tell solid from empty.
float FieldAt(Vector3 point, Vector3 sphereCenter, float sphereRadius,
              std::span<const Impact> impacts) {
  const float d = glm::length(point - sphereCenter);
  float value = d <= sphereRadius ? 1 - d / sphereRadius : 0;
  for (const Impact& impact : impacts) {
    const float r = glm::length(point - impact.impactPosition);
    if (r <= impact.impactPower) value -= 1 - r / impact.impactPower;
  }
  return value;
}

}  // namespace valdrek::testing
