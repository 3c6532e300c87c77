#pragma once
// A small planet scene for the planet tests: the managers the planet talks to (gameplay,
// fleet, pools, weapons), a planet with health and hit intake, its body on the body
// layer, five listed pieces of known world bounds, and a stray rock on the piece layer
// that the piece list does not name.
#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "tests/support/test_world.h"

namespace valdrek {

class DoDamage;
class GameObject;
class Image;
class PlanetHealth;
class PlanetPieces;
class TemplatePool;
class Text;

namespace testing {

// One listed piece: its placement and the largest side of its world box (worked by hand).
struct PieceLayout {
  const char* name;
  Vector3 position;
  Vector3 euler;
  Vector3 scale;
  float diameter;
};

inline constexpr std::array<PieceLayout, 5> kPieces{{
    {"Piece 0", {0, 5, 0}, {0, 45, 0}, {4, 1, 1}, 3.5355339f},  // (4 + 1) / sqrt 2
    {"Piece 1", {5, 0, 0}, {0, 0, 0}, {1, 2.5f, 1}, 2.5f},
    {"Piece 2", {-5, 0, 0}, {0, 0, 0}, {0.8f, 0.8f, 0.8f}, 0.8f},
    {"Piece 3", {0, -5, 0}, {0, 0, 90}, {6.5f, 0.5f, 0.5f}, 6.5f},
    {"Piece 4", {0, 0, 5}, {0, 0, 45}, {3, 3, 1.2f}, 4.2426407f},  // 6 / sqrt 2
}};
// The stray rock: unrotated, 2.5 x 1 x 1.
inline constexpr Vector3 kRockPosition{0, 0, -6};
inline constexpr float kRockDiameter = 2.5f;

// The scene as JSON. `health_fields` are merged into the PlanetHealth's fields;
// `extra_objects` are appended to the scene's roots.
nlohmann::json PlanetSceneJson(const nlohmann::json& health_fields = nlohmann::json::object(),
                               const nlohmann::json& extra_objects = nlohmann::json::array());

// A unit cube object with renderer and box collider, for extra scene roots.
nlohmann::json CubeJson(const std::string& name, int layer, Vector3 position, Vector3 euler,
                        Vector3 scale);

// What the tests reach into, found after the load.
struct PlanetScene {
  PlanetHealth* health = nullptr;
  DoDamage* damage = nullptr;
  PlanetPieces* pieces = nullptr;
  GameObject* body = nullptr;
  GameObject* rock = nullptr;
  Image* bar = nullptr;
  Text* text = nullptr;
  TemplatePool* debris = nullptr;
  TemplatePool* damageText = nullptr;
};

// Loads the scene into `world` and finds its parts; fails the test when something is
// missing. The first frame has not run yet (no start step).
PlanetScene LoadPlanetScene(TestWorld& world, const nlohmann::json& scene = PlanetSceneJson());

// The piece of kPieces[i] as placed in the scene.
GameObject& PieceObject(const PlanetScene& scene, size_t i);

// Angle in degrees between two rotations.
float AngleBetween(Quaternion a, Quaternion b);

}  // namespace testing
}  // namespace valdrek
