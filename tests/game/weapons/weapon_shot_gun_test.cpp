/*
 * Fires one shotgun burst along a lane away from the planet and counts the sounds, debris and
 * active clones that follow. SetUp changes the pool's prefab, so it has to run before Burst()
 * spawns a clone from it. The hit tests read their baselines after the launch and before any frame
 * is stepped, so the differences exclude whatever the launch itself put out.
 */
#include "game/weapons/weapon_shot_gun.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/pool/template_pool.h"
#include "game/weapons/weapon_audio_manager.h"
#include "game/weapons/weapon_controller.h"
#include "tests/game/weapons/weapons_world.h"

namespace valdrek {
namespace {

using testing::Block;
using testing::DebrisOut;
using testing::kLane;
using testing::PinDebrisDensity;
using testing::PoolNamed;

class WeaponShotGunTest : public testing::WeaponsWorldTest {
 protected:
  void SetUp() override {
    WeaponsWorldTest::SetUp();
    controller_ = &Ship(3);
    // Five pellets flying one path: they strike together, in one report.
    ParticleSystem& pellets =
        *PoolNamed(world_, "ShotGunProjectile").prefab->GetComponent<ParticleSystem>();
    pellets.burstCount = 5;
    pellets.spreadAngle = 0;
    // -1 sets every bit of the mask, so pellets meet the layer 0 rock as well as the layer 6
    // piece.
    pellets.collidesWithLayers = -1;
    WeaponAudioManager::instance->shotGunHitDelay = 0;
    PinDebrisDensity();
  }
  WeaponShotGun& Burst() {
    GameObject& clone =
        PoolNamed(world_, "ShotGunProjectile").Spawn(kLane, math::Identity(), nullptr);
    auto& burst = *clone.GetComponent<WeaponShotGun>();
    burst.LaunchProjectile(*controller_);
    return burst;
  }
  int SoundsOut() { return Out("WeaponAudioObject"); }

  WeaponController* controller_ = nullptr;
};

TEST_F(WeaponShotGunTest, FivePelletsOnAPieceAreFiveHitSoundsAndFiveHits) {
  Block(world_, "TestPiece", 6, kLane + Vector3(0, 0, 3), Vector3(4, 4, 1));
  WeaponShotGun& burst = Burst();
  const int sounds = SoundsOut();
  const int debris = DebrisOut(world_);
  ASSERT_TRUE(world_.StepUntil([&] { return !burst._collisionEvents.empty(); }, 30));
  EXPECT_EQ(burst._collisionEvents.size(), 5u);
  EXPECT_EQ(SoundsOut() - sounds, 5);
  // The block's largest side is 4 and density is pinned to 1, so five hits throw 5 * 4 = 20.
  EXPECT_EQ(DebrisOut(world_) - debris, 5 * 4) << "four debris per hit on the block";
}

TEST_F(WeaponShotGunTest, APelletOnAnotherLayerSoundsButDamagesNothing) {
  GameObject& rock = Block(world_, "Rock", 0, kLane + Vector3(0, 0, 3), Vector3(4, 4, 1));
  WeaponShotGun& burst = Burst();
  const int sounds = SoundsOut();
  const int debris = DebrisOut(world_);
  ASSERT_TRUE(world_.StepUntil([&] { return !burst._collisionEvents.empty(); }, 30));
  EXPECT_EQ(SoundsOut() - sounds, 5);
  EXPECT_EQ(DebrisOut(world_), debris);
  EXPECT_TRUE(rock.activeSelf());
}

TEST_F(WeaponShotGunTest, ABurstReturnsToItsPoolWhenItsPelletsAreGone) {
  Burst();
  TemplatePool& bursts = PoolNamed(world_, "ShotGunProjectile");
  EXPECT_EQ(bursts.ActiveCount(), 1);
  // No block stands in the lane here; one second is 60 frames at the default frame time.
  world_.StepSeconds(1.0);
  EXPECT_EQ(bursts.ActiveCount(), 0);
}

}  // namespace
}  // namespace valdrek
