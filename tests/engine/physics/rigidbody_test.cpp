#include "engine/physics/rigidbody.h"

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_scene.h"

namespace valdrek {
namespace {

using physics_test::Ball;
using physics_test::Block;
using physics_test::ExpectNear;

constexpr float kDt = 1.0f / 60.0f;

// A ball of radius 0.5 with a body of mass 2 and no gravity: inertia 0.4 x 2 x 0.25 = 0.2.
class RigidbodyTest : public ::testing::Test {
 protected:
  RigidbodyTest() {
    ball_ = &Ball(engine_, "debris", {0, 10, 0}, 0.5f);
    body_ = &ball_->AddComponent<Rigidbody>();
    body_->mass = 2;
    body_->useGravity = false;
  }
  Engine engine_;
  GameObject* ball_;
  Rigidbody* body_;
};

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheyShould) {
  struct Case {
    ForceMode mode;
    Vector3 at_once;     // velocity right after the call
    Vector3 after_step;  // velocity after one frame
  };
  const Vector3 push(4, 0, -2);
  const Case cases[] = {
      {ForceMode::Impulse, push / 2.0f, push / 2.0f},  // J / m
      {ForceMode::VelocityChange, push, push},
      {ForceMode::Force, {0, 0, 0}, push / 2.0f * kDt},  // F / m x dt
      {ForceMode::Acceleration, {0, 0, 0}, push * kDt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    body_->set_velocity({0, 0, 0});
    engine_.Step();
    body_->AddForce(push, c.mode);
    ExpectNear(body_->velocity(), c.at_once, 1e-5f);
    engine_.Step();
    ExpectNear(body_->velocity(), c.after_step, 1e-5f);
  }
}

TEST_F(RigidbodyTest, ImpulseUsesTheCurrentMass) {
  body_->mass = 4;
  body_->AddForce({0, 8, 0}, ForceMode::Impulse);
  ExpectNear(body_->velocity(), {0, 2, 0}, 1e-5f);
}

TEST_F(RigidbodyTest, TorqueImpulseUsesTheBallsInertia) {
  ExpectNear(body_->inertiaTensor(), {0.2f, 0.2f, 0.2f}, 1e-5f);
  body_->AddTorque({0, 1, 0}, ForceMode::Impulse);
  ExpectNear(body_->angularVelocity(), {0, 5, 0}, 1e-4f);
  body_->AddTorque({0, 0, 3}, ForceMode::VelocityChange);
  ExpectNear(body_->angularVelocity(), {0, 5, 3}, 1e-4f);
  // Scaling the object up grows the ball and its inertia: radius 1 gives 0.8.
  ball_->transform().set_localScale({2, 2, 2});
  body_->set_angularVelocity({0, 0, 0});
  body_->AddTorque({0, 1, 0}, ForceMode::Impulse);
  ExpectNear(body_->inertiaTensor(), {0.8f, 0.8f, 0.8f}, 1e-5f);
  ExpectNear(body_->angularVelocity(), {0, 1.25f, 0}, 1e-4f);
}

TEST_F(RigidbodyTest, FallsUnderGravityAndTheTransformFollows) {
  body_->useGravity = true;
  engine_.Run(60);
  // Each step adds g dt to the speed, then moves by the new speed: 9.81 x 1830 / 3600.
  EXPECT_NEAR(body_->velocity().y, -9.81f, 1e-3f);
  EXPECT_NEAR(ball_->transform().position().y, 10 - 4.98675f, 1e-3f);
  EXPECT_NEAR(body_->position().y, ball_->transform().position().y, 1e-5f);
  Physics::set_gravity({0, 0, 0});
  const float speed = body_->velocity().y;
  engine_.Run(10);
  EXPECT_NEAR(body_->velocity().y, speed, 1e-4f);
}

TEST_F(RigidbodyTest, WithoutGravityItStaysAndDragSlowsIt) {
  engine_.Run(30);
  ExpectNear(ball_->transform().position(), {0, 10, 0}, 1e-6f);
  body_->drag = 3;
  body_->set_velocity({6, 0, 0});
  engine_.Step();
  EXPECT_NEAR(body_->velocity().x, 6 / (1 + 3 * kDt), 1e-4f);
}

TEST_F(RigidbodyTest, KinematicSwitch) {
  body_->useGravity = true;
  body_->isKinematic = true;
  engine_.Run(30);
  ExpectNear(ball_->transform().position(), {0, 10, 0}, 1e-6f);
  // A kinematic body follows its transform and ignores forces.
  ball_->transform().set_position({2, 8, 0});
  engine_.Step();
  ExpectNear(body_->position(), {2, 8, 0}, 1e-6f);
  const Vector3 moving = body_->velocity();  // from the jump it was just made to do
  body_->AddForce({0, 100, 0}, ForceMode::Impulse);
  ExpectNear(body_->velocity(), moving, 1e-6f);
  EXPECT_EQ(body_->inertiaTensor(), Vector3(0));
  // Switched off: it falls from where it is.
  body_->isKinematic = false;
  engine_.Run(30);
  EXPECT_LT(ball_->transform().position().y, 8 - 1);
  EXPECT_NEAR(ball_->transform().position().x, 2, 1e-5f);
  // Switched on again: it stops where it is.
  body_->isKinematic = true;
  engine_.Step();
  const Vector3 held = ball_->transform().position();
  engine_.Run(10);
  ExpectNear(ball_->transform().position(), held, 1e-6f);
  ExpectNear(body_->velocity(), {0, 0, 0}, 1e-6f);
}

TEST_F(RigidbodyTest, MovingTheTransformMovesTheBody) {
  body_->set_velocity({1, 0, 0});
  engine_.Step();
  ball_->transform().set_position({-5, 0, 0});  // a pool puts a clone somewhere new
  engine_.Step();
  ExpectNear(ball_->transform().position(), {-5 + kDt, 0, 0}, 1e-5f);
  // Rays see it at once.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-5 + kDt, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody, body_);
}

TEST_F(RigidbodyTest, OutsideTheWorldItIgnoresCallsAndRestartsAtRest) {
  body_->set_velocity({3, 0, 0});
  ball_->SetActive(false);
  EXPECT_EQ(engine_.Get<PhysicsWorld>().bodyCount(), 0);
  body_->AddForce({5, 0, 0}, ForceMode::VelocityChange);
  EXPECT_EQ(body_->velocity(), Vector3(0));
  ball_->SetActive(true);
  EXPECT_EQ(body_->velocity(), Vector3(0));
  engine_.Step();
  ExpectNear(ball_->transform().position(), {0, 10, 0}, 1e-6f);
}

TEST_F(RigidbodyTest, ExplosionPushesAwayAndFades) {
  body_->AddExplosionForce(10, {0, 7, 0}, 5, 0, ForceMode::Impulse);
  // 3 units from the centre of a radius-5 blast: 10 x (1 - 3/5) = 4, over mass 2.
  ExpectNear(body_->velocity(), {0, 2, 0}, 1e-5f);
  body_->set_velocity({0, 0, 0});
  body_->AddExplosionForce(10, {0, 0, 0}, 5, 0, ForceMode::Impulse);  // out of reach
  EXPECT_EQ(body_->velocity(), Vector3(0));
}

TEST_F(RigidbodyTest, ACopyTakesTheSettings) {
  body_->drag = 0.5f;
  body_->isKinematic = true;
  const Rigidbody copy(*body_);
  EXPECT_EQ(copy.mass, 2);
  EXPECT_EQ(copy.drag, 0.5f);
  EXPECT_TRUE(copy.isKinematic);
  EXPECT_FALSE(copy.useGravity);
  EXPECT_EQ(copy.velocity(), Vector3(0));
}

TEST(RigidbodyCompoundTest, ChildCollidersMakeUpTheBody) {
  Engine engine;
  GameObject& ship = engine.CreateGameObject("ship");
  ship.transform().set_position({0, 5, 0});
  Rigidbody& body = ship.AddComponent<Rigidbody>();
  Block(engine, "floor", {0, 0, 0}, {20, 1, 20});
  // One ball under the body, offset to the side: the body rests on it.
  GameObject& wheel = Ball(engine, "wheel", {0, 5, 0}, 0.5f, 0, &ship.transform());
  wheel.transform().set_localPosition({0, -1, 0});
  engine.Run(120);
  EXPECT_NEAR(ship.transform().position().y, 0.5f + 0.5f + 1, 0.05f);
  EXPECT_NEAR(wheel.transform().position().y, 1.0f, 0.05f);
  EXPECT_NEAR(body.velocity().y, 0, 0.05f);
}

}  // namespace
}  // namespace valdrek
