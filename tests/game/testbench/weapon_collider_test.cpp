/*
 * Tests a box that hangs as a kinematic body until doFall releases it, remembers a contact with a
 * layer 6 block and returns on resetPosition. Build takes the block's layer as its only parameter,
 * so the contact tests differ in nothing else.
 */
#include "game/testbench/weapon_collider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "tests/game/testbench/bench_scene.h"

namespace valdrek {
namespace {

using testing::Errors;
using testing::TestWorld;

class WeaponColliderTest : public ::testing::Test {
 protected:
  // A kinematic box at (0, 3, 0) over a block whose top face is y = 0.5.
  void Build(int block_layer) {
    Engine& e = world_.engine();
    GameObject& block = e.CreateGameObject("Block");
    block.set_layer(block_layer);
    block.transform().set_localScale({6, 1, 6});
    block.AddComponent<BoxCollider>();
    GameObject& go = e.CreateGameObject("Dropper");
    go.transform().set_position({0, 3, 0});
    go.AddComponent<BoxCollider>();
    body_ = &go.AddComponent<Rigidbody>();
    body_->isKinematic = true;
    weapon_ = &go.AddComponent<WeaponCollider>();
    weapon_->rb = body_;
    world_.Step();
  }
  TestWorld world_;
  Rigidbody* body_ = nullptr;
  WeaponCollider* weapon_ = nullptr;
};

TEST_F(WeaponColliderTest, FallingOntoAPlanetPieceStoresTheFirstContact) {
  Build(6);
  world_.StepSeconds(0.5);
  EXPECT_FALSE(weapon_->hasContactPoint);  // kinematic: it hangs
  EXPECT_NEAR(weapon_->transform().position().y, 3, 1e-4f);
  weapon_->doFall();
  // The box's lower face starts at y = 2.5 and has 2 units to drop; 180 frames give it three
  // seconds.
  ASSERT_TRUE(world_.StepUntil([&] { return weapon_->hasContactPoint; }, 180));
  EXPECT_NEAR(weapon_->contactPoint.point.y, 0.5f, 0.1f);
  // The block is 6 wide but the box only 1, so a contact must lie within 0.5 of the centre, plus a
  // little slack.
  EXPECT_LE(std::abs(weapon_->contactPoint.point.x), 0.51f);
}

TEST_F(WeaponColliderTest, OtherLayersAreNotRemembered) {
  Build(0);
  weapon_->doFall();
  world_.StepSeconds(1.5);
  // Landing is checked first, since a missing contact would prove nothing if the box had never
  // reached the block.
  EXPECT_LT(weapon_->transform().position().y, 1.5f);  // it fell and landed
  EXPECT_FALSE(weapon_->hasContactPoint);
}

TEST_F(WeaponColliderTest, ResetPositionHangsItBackWhereItWoke) {
  Build(0);
  weapon_->doFall();
  world_.StepSeconds(0.5);
  ASSERT_LT(weapon_->transform().position().y, 2.5f);
  weapon_->resetPosition();
  // A box that was moved back but left free would fall again during this half second.
  world_.StepSeconds(0.5);
  EXPECT_TRUE(body_->isKinematic);
  EXPECT_NEAR(weapon_->transform().position().y, 3, 1e-4f);
  EXPECT_NEAR(weapon_->transform().position().x, 0, 1e-4f);
}

TEST(WeaponColliderWiringTest, WithoutABodyOneErrorLine) {
  TestWorld world;
  auto& weapon = world.engine().CreateGameObject("Loose").AddComponent<WeaponCollider>();
  // Neither call may touch the null rb, and the two together must leave just one line in the log.
  weapon.doFall();
  weapon.resetPosition();
  EXPECT_EQ(Errors(world),
            std::vector<std::string>{"WeaponCollider on 'Loose': no rb; nothing falls"});
}

}  // namespace
}  // namespace valdrek
