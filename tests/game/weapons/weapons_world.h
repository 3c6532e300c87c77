#pragma once
// The game scene with its level planet at the origin, and ships placed by hand in front of
// it: what the weapon tests fire with.
#include <gtest/gtest.h>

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

// A lane far from the planet where the tests put their own targets.
inline constexpr Vector3 kLane{100, 0, 0};
// A ship far out, facing away from the planet: its shots meet nothing and stay out.
inline constexpr Vector3 kAway{0, 0, -14};
inline constexpr Vector3 kAwayAim{0, 0, -100};

// The fixture of the weapon tests: the game scene loaded, and ships, pools and sounds at hand.
class WeaponsWorldTest : public ::testing::Test {
 protected:
  void SetUp() override { LoadWeaponsWorld(world_); }

  // The controller of a ship of level `k` placed as PlaceShip does, after the frame of its
  // start step (which takes the scene's weapon pool).
  WeaponController& Ship(int k, Vector3 at = kAway, Vector3 aim = kAwayAim);
  // Clones of the pool named `pool` now out.
  int Out(const std::string& pool);
  // Sounds out of their pool whose loop follows `owner` (none: every sound).
  int Sounds(const GameObject* owner = nullptr);

  TestWorld world_;
};

}  // namespace testing
}  // namespace valdrek
