#pragma once
// A scene for the surface component tests: the weapon manager the generator registers with,
// and one object "Surface" carrying the field, the polygoniser and the generator, wired to
// each other as designers wire them. Also a plain model of the field, to judge which side
// of the surface is solid.
#include <memory>
#include <span>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "game/planet/surface/impact.h"
#include "game/planet/surface/surface_builder.h"
#include "tests/support/test_world.h"

namespace valdrek {

class GameObject;
class MarchingCubes;
class Mesh;
class Potential;
class Setup;

namespace testing {

// The scene as JSON; `setupFields` and `potentialFields` are merged into the generator's and
// the field's fields.
nlohmann::json SurfaceSceneJson(const nlohmann::json& setupFields = nlohmann::json::object(),
                                const nlohmann::json& potentialFields = nlohmann::json::object());

// An impact as scene data.
nlohmann::json ImpactJson(Vector3 position, float power, float time);

struct SurfaceScene {
  GameObject* surface = nullptr;
  Setup* setup = nullptr;
  Potential* potential = nullptr;
  MarchingCubes* cubes = nullptr;
};

// Loads the scene and finds its parts; fails the test when one is missing or the load logged
// an error. No frame has run yet.
SurfaceScene LoadSurfaceScene(TestWorld& world, const nlohmann::json& scene = SurfaceSceneJson());

// The generator's current mesh: its filter's shared mesh, or null.
std::shared_ptr<Mesh> CurrentMesh(const Setup& setup);

// The generator's and field's settings, for a rebuild outside the scene.
SurfaceSettings SettingsOf(const Setup& setup, const Potential& potential);

// The field straight from its definition at a mesh-local point: the sphere's linear fall
// less every impact's (impacts mesh-local).
float FieldAt(Vector3 point, Vector3 sphereCenter, float sphereRadius,
              std::span<const Impact> impacts);

}  // namespace testing
}  // namespace valdrek
