#pragma once
// The game scene with its level planet at the origin, and ships placed by hand in front of
// it: what the weapon tests fire with.
#include <string>

#include "engine/core/math.h"
#include "tests/support/test_world.h"

namespace valdrek {

class GameObject;
class TemplatePool;
class WeaponController;
class WeaponFire;

namespace testing {

// Loads the game scene and runs its first frames (the level planet is in place).
void LoadWeaponsWorld(TestWorld& world, uint32_t seed = 1);

// A ship of this level spawned from its pool at `position`, its nose toward `aim`.
GameObject& PlaceShip(TestWorld& world, int shipIndex, Vector3 position,
                      Vector3 aim = Vector3(0, 0, 0));

WeaponController& ControllerOf(GameObject& ship);
WeaponFire& FireOf(GameObject& ship);

// A pool of the game scene by its object's name under /Pools ("VulcanProjectile").
TemplatePool& PoolNamed(TestWorld& world, const std::string& name);

// A box on `layer` at `position` (sides `size`, its scale) with a collider and a renderer,
// standing alone far from the planet.
GameObject& Block(TestWorld& world, const std::string& name, int layer, Vector3 position,
                  Vector3 size = Vector3(1, 1, 1));

// Debris out of the scene's debris pools: with the pool manager's density pinned to 1, a
// hit on a piece-layer block throws as many as the block's largest side.
int DebrisOut(TestWorld& world);
void PinDebrisDensity();

// Error lines in the log so far.
int ErrorCount(TestWorld& world);

}  // namespace testing
}  // namespace valdrek
