/*
 * Plays the firing bench through simulated mouse and finger input and reads the outcome from the
 * weapon controllers and the turret targets. The fixture loads the "firing" scene and turns a
 * controller's timer ID and beam list into yes-or-no answers. Mouse button 0 starts and stops the
 * fire, while a finger's screen position sets the aim, so each test drives just the input it is
 * about. The wiring test builds its own small world, where the turret and weapon lists differ in
 * length.
 */
#include "game/testbench/turret_fire.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/aim/aim_turret.h"
#include "engine/input/finger_input.h"
#include "game/weapons/weapon_controller.h"
#include "game/weapons/weapon_fire.h"
#include "tests/game/testbench/bench_scene.h"

namespace valdrek {
namespace {

using testing::Errors;
using testing::Mouse;
using testing::ScreenCentre;
using testing::TestWorld;

// The firing bench scene: ships 0 (repeating shots), 1 (repeating shots), 7 (a held beam)
// and 3 (standing hidden), one kit turret per ship, the planet ahead of the camera.
class TurretFireTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world_.LoadScene("firing"));
    world_.Step();
    bench_ = world_.Find<TurretFire>();
    ASSERT_NE(bench_, nullptr);
    // This order fixes the indices used below: 0 and 1 are the ships of the same number, 2 is ship
    // 7 with the beam and 3 is the hidden ship 3.
    for (int k : {0, 1, 7, 3}) {
      GameObject* ship = world_.FindObject("Ship " + std::to_string(k));
      ASSERT_NE(ship, nullptr);
      controllers_.push_back(ship->GetComponentInChildren<WeaponController>(true));
    }
  }
  // A timer ID of -1 means no repeating shot is scheduled. The beam ship shows its fire through
  // its list of spawned beams instead.
  bool Repeating(size_t i) const { return controllers_[i]->timerID != -1; }
  bool Beaming(size_t i) const { return !controllers_[i]->SpawnedbeamT.empty(); }
  void Button(bool down) {
    Mouse(world_).SetMouseButton(0, down);
    world_.Step();
  }

  TestWorld world_;
  TurretFire* bench_ = nullptr;
  std::vector<WeaponController*> controllers_;
};

TEST_F(TurretFireTest, ThePressFiresTheActiveShipsAndTheReleaseStopsThemAll) {
  EXPECT_FALSE(Repeating(0) || Repeating(1) || Beaming(2) || Repeating(3));
  Button(true);
  EXPECT_TRUE(bench_->firing());
  EXPECT_TRUE(Repeating(0));
  EXPECT_TRUE(Repeating(1));
  EXPECT_TRUE(Beaming(2));
  EXPECT_FALSE(Repeating(3));  // hidden: not fired
  world_.StepSeconds(1);       // held: the weapons keep firing
  EXPECT_TRUE(Repeating(0));
  EXPECT_TRUE(Beaming(2));
  Button(false);
  EXPECT_FALSE(bench_->firing());
  EXPECT_FALSE(Repeating(0) || Repeating(1) || Beaming(2) || Repeating(3));
  EXPECT_EQ(Errors(world_), std::vector<std::string>{});
}

TEST_F(TurretFireTest, APressAndReleaseInOneFrameFireAndStopAtOnce) {
  // Both edges arrive before the frame runs, so the bench meets them in one update and the release
  // has to win.
  Mouse(world_).SetMouseButton(0, true);
  Mouse(world_).SetMouseButton(0, false);
  world_.Step();
  EXPECT_FALSE(bench_->firing());
  EXPECT_FALSE(Repeating(0) || Beaming(2));
}

TEST_F(TurretFireTest, TheTurretsTurnTowardThePointUnderTheFingerAndKeepItOnAMiss) {
  std::vector<AimTurret*> turrets;
  for (int i = 0; i < 4; ++i)
    turrets.push_back(world_.FindObject("Turret " + std::to_string(i))->GetComponent<AimTurret>());
  FingerInput& fingers = world_.engine().Get<FingerInput>();
  fingers.QueueFingerDown(1, ScreenCentre(world_));
  world_.Step();
  // The first turret's target is the reference; the loop below demands exactly the same point from
  // the others.
  const Vector3 point = turrets[0]->target;
  // The camera's centre ray meets the planet (radius 5 at the origin) on its near side.
  EXPECT_NEAR(glm::length(point), 5, 1e-3f);
  // The planet is centred on the origin and its near side faces the camera, so a negative z rules
  // out the far intersection of the ray.
  EXPECT_LT(point.z, 0);
  for (AimTurret* t : turrets) EXPECT_EQ(t->target, point);
  world_.StepSeconds(1.5);
  for (AimTurret* t : turrets) {
    const Vector3 to = glm::normalize(point - t->transform().position());
    // A dot product above 0.999 leaves less than about 2.6 degrees between the barrel and the
    // point.
    EXPECT_GT(glm::dot(t->transform().forward(), to), 0.999f) << t->gameObject().name();
  }
  // Over empty sky the targets stay.
  fingers.QueueFingerMove(1, Vector2(20, 20));
  world_.Step();
  for (AimTurret* t : turrets) EXPECT_EQ(t->target, point);
}

TEST(TurretFireWiringTest, FewerTurretsThanWeaponsWritesOneErrorLineAndNothingFires) {
  TestWorld world;
  GameObject& cam = world.engine().CreateGameObject("Cam");
  cam.transform().set_position({0, 0, -10});
  GameObject& ship = world.engine().CreateGameObject("Ship");
  auto& fire = ship.AddComponent<WeaponFire>();
  auto& bench = world.engine().CreateGameObject("Bench").AddComponent<TurretFire>();
  // The same component is listed twice, which is enough to set two weapons against one turret.
  bench.weaponFire = {&fire, &fire};
  bench.turret = {&world.engine().CreateGameObject("T").AddComponent<AimTurret>()};
  Mouse(world).SetMouseButton(0, true);
  world.engine().Get<FingerInput>().QueueFingerDown(1, {540, 960});
  // Fire and aim are both requested for three frames, yet the log must hold a single line, so the
  // mismatch may not be reported per frame.
  world.Step(3);
  EXPECT_FALSE(bench.firing());
  EXPECT_EQ(Errors(world),
            std::vector<std::string>{
                "TurretFire on 'Bench': 1 turrets for 2 weapons; nothing fires or aims"});
}

}  // namespace
}  // namespace valdrek
