/*
 * Tests the flame clone: its light, its hits and its reuse through the pool. A flame has no
 * controller until LaunchProjectile binds one, and from then on its hits go through that
 * controller, whose hasDamagedFlame latch is shared by the flames of a burst. Some tests spawn a
 * clone by hand to look at it alone, while the damage test goes through Fire, so that two sockets
 * feed one latch.
 */
#include "game/weapons/weapon_flame_thrower.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/pool/template_pool.h"
#include "engine/render/light.h"
#include "game/planet/planet_health.h"
#include "game/weapons/weapon_controller.h"
#include "tests/game/weapons/weapons_world.h"

namespace valdrek {
namespace {

using testing::Block;
using testing::DebrisOut;
using testing::kLane;
using testing::PinDebrisDensity;
using testing::PoolNamed;

class WeaponFlameThrowerTest : public testing::WeaponsWorldTest {
 protected:
  // The flame ship.
  WeaponController& Ship(Vector3 at, Vector3 aim) { return WeaponsWorldTest::Ship(10, at, aim); }
  // Takes a clone straight from the pool, without parent or controller. The caller must launch it
  // before it belongs to a ship.
  WeaponFlameThrower& Flame(Vector3 at) {
    GameObject& clone = PoolNamed(world_, "FlameRed").Spawn(at, math::Identity(), nullptr);
    return *clone.GetComponent<WeaponFlameThrower>();
  }
};

TEST_F(WeaponFlameThrowerTest, TheLightFadesInToJustAboveHalfInSevenFramesAndStays) {
  WeaponController& c = Ship(Vector3(0, 0, -14), Vector3(0, 0, -100));
  WeaponFlameThrower& flame = Flame(kLane);
  flame.LaunchProjectile(c);
  EXPECT_EQ(flame.pLight->intensity, 0);
  world_.Step(6);
  EXPECT_LT(flame.pLight->intensity, 0.5f);
  world_.Step();
  const float lit = flame.pLight->intensity;
  // The fade ends with the step that passes 0.5 and is not clamped to it, hence a narrow range
  // instead of an exact value.
  EXPECT_GT(lit, 0.5f);
  EXPECT_LT(lit, 0.51f);
  // 0 means that no fade is running, so the light must hold exactly the same value over the next
  // 30 frames.
  EXPECT_EQ(flame.lightState, 0);
  world_.Step(30);
  EXPECT_EQ(flame.pLight->intensity, lit);
}

TEST_F(WeaponFlameThrowerTest, TwoFlamesOfOneBurstDealOneBodyHitAndHitPiecesOnEveryCollision) {
  Block(world_, "TestBody", 8, kLane + Vector3(0, 0, 6), Vector3(8, 8, 1));
  WeaponController& c = Ship(kLane + Vector3(0, 0, -2), kLane + Vector3(0, 0, 6));
  // Two sockets mean two flames on one controller, which is the case that the shared latch has to
  // handle.
  ASSERT_EQ(c.TurretSocket.size(), 2u);
  const LargeNumber before = PlanetHealth::Instance->currentHealth;
  c.Fire();
  int hits = 0;
  for (int i = 0; i < 60; ++i) {
    const LargeNumber h = PlanetHealth::Instance->currentHealth;
    world_.Step();
    // Counts the frames in which health fell. Both flames play on the body for 60 frames, yet the
    // latch lets a single hit through.
    if (PlanetHealth::Instance->currentHealth != h) ++hits;
  }
  EXPECT_EQ(hits, 1);
  EXPECT_NE(PlanetHealth::Instance->currentHealth, before);
  c.Stop();
  c.DespawnBeam();

  // On a piece every collision of every flame is a hit.
  PinDebrisDensity();
  // Placed two units nearer than the body, so the flames meet the piece first.
  GameObject& piece = Block(world_, "TestPiece", 6, kLane + Vector3(0, 0, 4), Vector3(8, 8, 1));
  c.Fire();
  int collisions = 0;
  // Debris already out is taken off at the end. With five collisions, for example, the difference
  // has to be 40.
  const int debris = DebrisOut(world_);
  for (int i = 0; i < 30; ++i) {
    world_.Step();
    // This frame's collisions (the flame's own buffer keeps its last report).
    std::vector<ParticleCollisionEvent> events;
    for (const Ref<Transform>& t : c.SpawnedbeamT)
      collisions += t->GetComponent<WeaponFlameThrower>()->ps->GetCollisionEvents(piece, events);
    // A hit switches the piece off, so it is put back after each frame; otherwise the particles of
    // the next frame would find nothing to collide with.
    piece.SetActive(true);
  }
  c.Stop();
  c.DespawnBeam();
  // More than one hit per flame, which shows that pieces are not held back by the once-per-burst
  // latch.
  EXPECT_GT(collisions, 2);
  EXPECT_EQ(DebrisOut(world_) - debris, collisions * 8) << "eight debris per hit on the block";
}

TEST_F(WeaponFlameThrowerTest, DoDespawnStopsTheFlameOnceAndItsNextSpawnBindsAnew) {
  WeaponController& a = Ship(Vector3(0, 0, -14), Vector3(0, 0, -100));
  WeaponController& b = Ship(Vector3(0, 0, -18), Vector3(0, 0, -100));
  WeaponFlameThrower& flame = Flame(kLane);
  flame.LaunchProjectile(a);
  world_.Step(10);
  flame.DoDespawn();
  EXPECT_TRUE(flame.despawn);
  EXPECT_FALSE(flame.ps->isEmitting());
  EXPECT_FALSE(flame.heat->isEmitting());
  EXPECT_EQ(flame.pLight->intensity, 0.6f);
  EXPECT_EQ(flame.lightState, -1);
  // A marker value: a second run of the shutdown would put the light back to 0.6 and so give
  // itself away.
  flame.pLight->intensity = 0.3f;
  flame.DoDespawn();  // already ending: nothing
  EXPECT_EQ(flame.pLight->intensity, 0.3f);
  TemplatePool::Despawn(flame.gameObject(), 0);
  EXPECT_FALSE(flame.hasLaunched);

  // Set before the launch, because the launch is expected to clear it. A false value from the
  // start would prove nothing.
  b.hasDamagedFlame = true;
  WeaponFlameThrower& again = Flame(kLane);
  // The rest only tests reuse if the pool hands out the very same clone, so the test stops here if
  // it does not.
  ASSERT_EQ(&again, &flame);
  EXPECT_FALSE(again.despawn);
  EXPECT_EQ(again.pLight->intensity, 0);
  again.LaunchProjectile(b);
  EXPECT_EQ(again.weaponController.get(), &b);
  EXPECT_FALSE(b.hasDamagedFlame) << "the launch clears the new controller's latch";
  b.hasDamagedFlame = true;
  // A launch on a bound flame must change nothing, not even the latch of the controller it already
  // has.
  again.LaunchProjectile(a);  // bound: ignored
  EXPECT_EQ(again.weaponController.get(), &b);
  EXPECT_TRUE(b.hasDamagedFlame);
}

}  // namespace
}  // namespace valdrek
