/*
 * Builds the scene, ships and targets of the weapon tests, and counts what is active afterwards.
 * Lookups of ships, debris and clones go through PoolNamed, which needs the game scene loaded
 * first. The counts are totals for the whole world, so a test that wants the effect of one action
 * compares two readings.
 */
#include "tests/game/weapons/weapons_world.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/pool/template_pool.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/core/feedback/pool_manager.h"
#include "game/weapons/weapon_audio_object.h"
#include "game/weapons/weapon_controller.h"
#include "game/weapons/weapon_fire.h"

namespace valdrek::testing {

void LoadWeaponsWorld(TestWorld& world, uint32_t /*seed*/) {
  // ASSERT_TRUE returns from this void function on failure, so the two frames run only on a loaded
  // scene.
  ASSERT_TRUE(world.LoadScene("game"));
  world.Step(2);
}

GameObject& PlaceShip(TestWorld& world, int shipIndex, Vector3 position, Vector3 aim) {
  TemplatePool& pool = PoolNamed(world, "Ship" + std::to_string(shipIndex));
  // The direction is aim minus position, so the two must differ: kAway to kAwayAim gives (0, 0,
  // -86), a nose along -z.
  GameObject& ship = pool.Spawn(position, math::LookRotation(aim - position), nullptr);
  return ship;
}

WeaponController& ControllerOf(GameObject& ship) {
  auto* c = ship.GetComponentInChildren<WeaponController>(true);
  EXPECT_NE(c, nullptr) << ship.name();
  return *c;
}

WeaponFire& FireOf(GameObject& ship) {
  auto* f = ship.GetComponent<WeaponFire>();
  EXPECT_NE(f, nullptr) << ship.name();
  return *f;
}

TemplatePool& PoolNamed(TestWorld& world, const std::string& name) {
  GameObject* pools = world.FindObject("Pools");
  Transform* t = pools != nullptr ? pools->transform().Find(name) : nullptr;
  EXPECT_NE(t, nullptr) << name;
  auto* pool = t != nullptr ? t->GetComponent<TemplatePool>() : nullptr;
  EXPECT_NE(pool, nullptr) << name;
  return *pool;
}

GameObject& Block(TestWorld& world, const std::string& name, int layer, Vector3 position,
                  Vector3 size) {
  GameObject& go = world.engine().CreateGameObject(name);
  go.set_layer(layer);
  go.transform().set_position(position);
  go.transform().set_localScale(size);
  // A renderer gives the hit intake the block's size, as a planet piece has.
  go.AddComponent<MeshFilter>().sharedMesh = PrimitiveMesh("cube");
  go.AddComponent<MeshRenderer>();
  // The collider's size is local and the scale stretches it: a unit box scaled by (4, 4, 1) is 4
  // by 4 by 1 in the world. Passing the size here too would apply it twice.
  go.AddComponent<BoxCollider>().size = Vector3(1, 1, 1);
  return go;
}

int DebrisOut(TestWorld& world) {
  int n = 0;
  for (int k = 0; k < 3; ++k) n += PoolNamed(world, "Debris" + std::to_string(k)).ActiveCount();
  return n;
}

void PinDebrisDensity() {
  // Equal bounds leave the density no range to vary in, which makes debris counts exact.
  PoolManager::Instance->minDebrisDensity = 1;
  PoolManager::Instance->maxDebrisDensity = 1;
}

WeaponController& WeaponsWorldTest::Ship(int k, Vector3 at, Vector3 aim) {
  GameObject& ship = PlaceShip(world_, k, at, aim);
  world_.Step();
  return ControllerOf(ship);
}

int WeaponsWorldTest::Out(const std::string& pool) {
  return PoolNamed(world_, pool).ActiveCount();
}

int WeaponsWorldTest::Sounds(const GameObject* owner) {
  int n = 0;
  // With no owner given, sounds that follow nothing count too.
  for (auto* o : world_.engine().FindObjectsOfType<WeaponAudioObject>())
    if (owner == nullptr || o->loopT.get() == owner) ++n;
  return n;
}

// Counts from the start of the log, so errors logged while the scene loaded are included.
int ErrorCount(TestWorld& world) {
  int n = 0;
  for (const auto& e : world.log().entries())
    if (e.level == LogLevel::Error) ++n;
  return n;
}

}  // namespace valdrek::testing
