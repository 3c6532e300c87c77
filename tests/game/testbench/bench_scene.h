#pragma once
// A scene for the bench tests: the weapon manager and surface generator (as in the surface
// tests), a main camera at (0, 0, -10) looking along +Z, and a wall on the planet-piece
// layer whose front face is the plane z = -0.5, straight ahead of the camera. Helpers push
// mouse and key input as the window would.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/input/input_state.h"
#include "tests/support/test_world.h"

namespace valdrek {

class Camera;
class GameObject;
class Potential;
class Setup;

namespace testing {

inline constexpr Vector3 kCameraPosition{0, 0, -10};
inline constexpr float kWallFront = -0.5f;

// The scene as JSON with `extra_objects` appended to its roots.
nlohmann::json BenchSceneJson(const std::vector<nlohmann::json>& extra_objects = {});

struct BenchScene {
  Setup* setup = nullptr;
  Potential* potential = nullptr;
  Camera* camera = nullptr;
  GameObject* wall = nullptr;
};

// Loads the scene (no error line allowed) and runs the first frame, so that the surface has
// its mesh object and every start step has run.
BenchScene LoadBenchScene(TestWorld& world, const nlohmann::json& scene = BenchSceneJson());

// The screen centre, which the camera's ray takes straight ahead.
Vector2 ScreenCentre(TestWorld& world);

inline InputState& Mouse(TestWorld& world) {
  return world.engine().Get<InputState>();
}

// Error lines logged so far.
std::vector<std::string> Errors(TestWorld& world);

}  // namespace testing
}  // namespace valdrek
