#include "tests/game/weapons/weapons_world.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/pool/template_pool.h"
#include "game/weapons/weapon_controller.h"
#include "game/weapons/weapon_fire.h"

namespace valdrek::testing {

void LoadWeaponsWorld(TestWorld& world, uint32_t /*seed*/) {
  ASSERT_TRUE(world.LoadScene("game"));
  world.Step(2);
}

GameObject& PlaceShip(TestWorld& world, int shipIndex, Vector3 position, Vector3 aim) {
  TemplatePool& pool = PoolNamed(world, "Ship" + std::to_string(shipIndex));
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

int ErrorCount(TestWorld& world) {
  int n = 0;
  for (const auto& e : world.log().entries())
    if (e.level == LogLevel::Error) ++n;
  return n;
}

}  // namespace valdrek::testing
