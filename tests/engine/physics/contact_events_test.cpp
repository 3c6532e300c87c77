/*
 * Steps a whole engine and checks which contact notices objects receive and where bodies end up.
 * Each object of interest carries a ContactLog, which keeps trigger and collision notices in
 * separate lists, so a test can also show that the wrong kind did not arrive. TriggerTest places
 * its mover by hand, while the ContactEventsTest cases mostly leave the motion to gravity.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_scene.h"

namespace valdrek {
namespace {

using physics_test::Ball;
using physics_test::Block;
using physics_test::ContactLog;
using physics_test::ExpectNear;

// A trigger zone at the origin and a mover that game code places frame by frame.
class TriggerTest : public ::testing::Test {
 protected:
  // Creates a fresh zone and mover and points the members at them. The engine owns both objects,
  // so the pointers are good until they are destroyed.
  void Build(bool mover_has_body) {
    GameObject& zone = Ball(engine_, "zone", {0, 0, 0}, 1);
    zone.GetComponent<SphereCollider>()->isTrigger = true;
    zone_log_ = &zone.AddComponent<ContactLog>();
    mover_ = &Block(engine_, "mover", {5, 0, 0}, {1, 1, 1});
    mover_log_ = &mover_->AddComponent<ContactLog>();
    if (mover_has_body) mover_->AddComponent<Rigidbody>().isKinematic = true;
  }
  // The position is set directly, without travelling the path between; the frames that follow let
  // the physics notice the new overlap.
  void MoveTo(float x, int frames = 1) {
    mover_->transform().set_position({x, 0, 0});
    engine_.Run(frames);
  }
  Engine engine_;
  GameObject* mover_ = nullptr;
  ContactLog* zone_log_ = nullptr;
  ContactLog* mover_log_ = nullptr;
};

TEST_F(TriggerTest, EnterIsReportedOnceEachTimeAnOverlapBegins) {
  // The notice must not depend on the mover having a Rigidbody, so the whole sequence runs with
  // and without one.
  for (bool body : {true, false}) {
    SCOPED_TRACE(body ? "kinematic body enters" : "plain collider enters");
    Build(body);
    MoveTo(5);
    EXPECT_TRUE(zone_log_->triggers.empty());
    MoveTo(1.2f);  // the box's near face at 0.7 is inside the ball
    EXPECT_EQ(zone_log_->triggers, std::vector<std::string>{"mover"});
    EXPECT_EQ(mover_log_->triggers, std::vector<std::string>{"zone"});
    MoveTo(0.5f, 10);  // staying inside reports nothing more
    EXPECT_EQ(zone_log_->triggers.size(), 1u);
    // At 4 the box's near face is at 3.5, clear of the ball, which ends the first overlap. The
    // logs are not emptied, so the counts rise to 2 here and 3 after the reactivation.
    MoveTo(4);
    MoveTo(0.9f);  // a second overlap
    EXPECT_EQ(zone_log_->triggers.size(), 2u);
    EXPECT_EQ(mover_log_->triggers.size(), 2u);
    EXPECT_TRUE(zone_log_->collisions.empty());
    EXPECT_TRUE(mover_log_->collisions.empty());
    // Leaving by deactivation and coming back also starts a new overlap.
    mover_->SetActive(false);
    engine_.Step();
    mover_->SetActive(true);
    engine_.Step();
    EXPECT_EQ(zone_log_->triggers.size(), 3u);
    // Both objects go, and a step follows, before the next round builds new ones at the same
    // places.
    Destroy(*mover_);
    Destroy(zone_log_->gameObject());
    engine_.Step();
  }
}

// The missile's solid box and its child's trigger ball overlap from the start but belong to the
// same body, so neither list may get an entry. Gravity is off to keep the missile in place for the
// rock that comes later.
TEST_F(TriggerTest, ABodysOwnTriggerAndSolidsDoNotMeet) {
  GameObject& missile = engine_.CreateGameObject("missile");
  Rigidbody& body = missile.AddComponent<Rigidbody>();
  body.useGravity = false;
  missile.AddComponent<BoxCollider>();
  GameObject& sensor = Ball(engine_, "sensor", {0, 0, 0}, 1, 0, &missile.transform());
  sensor.GetComponent<SphereCollider>()->isTrigger = true;
  auto& log = missile.AddComponent<ContactLog>();
  engine_.Run(5);
  EXPECT_TRUE(log.triggers.empty());
  EXPECT_TRUE(log.collisions.empty());
  // Another object is heard by the body's object through its child trigger.
  Block(engine_, "rock", {0.5f, 0, 0}, {1, 1, 1});
  engine_.Step();
  // The log sits on the missile, not on the sensor child, so this shows the notice reaching the
  // object that holds the Rigidbody.
  EXPECT_EQ(log.triggers, std::vector<std::string>{"rock"});
}

TEST(ContactEventsTest, FallingBodyMeetsStaticBoxOnce) {
  Engine engine;
  GameObject& floor = Block(engine, "floor", {0, 0, 0}, {10, 1, 10});
  auto& floor_log = floor.AddComponent<ContactLog>();
  GameObject& ball = Ball(engine, "ball", {0, 3, 0}, 0.5f);
  Rigidbody& body = ball.AddComponent<Rigidbody>();
  auto& ball_log = ball.AddComponent<ContactLog>();
  engine.Run(20);
  EXPECT_LT(ball.transform().position().y, 3);  // falling
  // After 20 frames the ball is moving but has not landed, so a notice now would be premature.
  EXPECT_TRUE(ball_log.collisions.empty());
  engine.Run(100);
  // The ball lies on the floor for many of these 100 frames, yet each side gets one notice, at
  // first touch. ASSERT protects the indexing below.
  ASSERT_EQ(ball_log.collisions.size(), 1u);
  ASSERT_EQ(floor_log.collisions.size(), 1u);
  const Collision& seen_by_ball = ball_log.collisions[0];
  EXPECT_EQ(seen_by_ball.gameObject, &floor);
  EXPECT_EQ(seen_by_ball.collider, floor.GetComponent<BoxCollider>());
  // The floor has no Rigidbody, hence null here, while the floor's own record further down names
  // the ball's body.
  EXPECT_EQ(seen_by_ball.rigidbody, nullptr);
  ASSERT_FALSE(seen_by_ball.contacts.empty());
  // The normal points toward the object receiving the notice: up for the ball, down for the floor.
  ExpectNear(seen_by_ball.contacts[0].normal, {0, 1, 0}, 1e-3f);
  EXPECT_NEAR(seen_by_ball.contacts[0].point.y, 0.5f, 0.05f);
  EXPECT_EQ(seen_by_ball.contacts[0].thisCollider, ball.GetComponent<SphereCollider>());
  const Collision& seen_by_floor = floor_log.collisions[0];
  EXPECT_EQ(seen_by_floor.gameObject, &ball);
  EXPECT_EQ(seen_by_floor.rigidbody, &body);
  EXPECT_EQ(seen_by_floor.transform, &ball.transform());
  ExpectNear(seen_by_floor.contacts[0].normal, {0, -1, 0}, 1e-3f);
  // It came to rest on top of the floor.
  EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.02f);
  EXPECT_NEAR(body.velocity().y, 0, 0.05f);
  EXPECT_TRUE(floor_log.triggers.empty());
}

TEST(ContactEventsTest, ARestingBodyFallsWhenItsSupportGoes) {
  Engine engine;
  GameObject& floor = Block(engine, "floor", {0, 0, 0}, {10, 1, 10});
  GameObject& ball = Ball(engine, "ball", {0, 1.5f, 0}, 0.5f);
  Rigidbody& body = ball.AddComponent<Rigidbody>();
  engine.Run(300);
  // The rest of the test means something only if the body is asleep, so it stops here otherwise. A
  // sleeping body is not simulated until something wakes it, and losing its support has to do
  // that.
  ASSERT_TRUE(body.IsSleeping());
  const float resting = ball.transform().position().y;
  floor.SetActive(false);
  engine.Run(30);
  EXPECT_FALSE(body.IsSleeping());
  EXPECT_LT(ball.transform().position().y, resting - 1);
}

TEST(ContactEventsTest, BodyLandsOnAMeshSurface) {
  Engine engine;
  GameObject& ground = engine.CreateGameObject("surface");
  auto mesh = std::make_shared<Mesh>("ground");
  mesh->SetVertices({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}});
  // The edges from corner 0 to corner 2 and to corner 1 have a cross product along +y, so this
  // winding faces the falling box.
  mesh->SetTriangles({0, 2, 1, 0, 3, 2});  // facing up
  ground.AddComponent<MeshCollider>().set_sharedMesh(mesh);
  GameObject& box = Block(engine, "debris", {0, 2, 0}, {1, 1, 1});
  box.AddComponent<Rigidbody>();
  auto& log = box.AddComponent<ContactLog>();
  engine.Run(120);
  ASSERT_EQ(log.collisions.size(), 1u);
  EXPECT_EQ(log.collisions[0].gameObject, &ground);
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f);
}

TEST(ContactEventsTest, ConvexMeshBodyRestsOnItsHull) {
  Engine engine;
  Block(engine, "floor", {0, 0, 0}, {10, 1, 10});
  auto cube = std::make_shared<Mesh>("cube");
  std::vector<Vector3> corners;
  // The three low bits of i choose the signs of x, y and z: i = 5 is binary 101 and gives (0.5,
  // -0.5, 0.5).
  for (int i = 0; i < 8; ++i)
    corners.emplace_back((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
  cube->SetVertices(corners);
  cube->SetTriangles({0, 1, 2, 1, 3, 2});  // the hull takes every vertex
  GameObject& piece = engine.CreateGameObject("piece");
  piece.transform().set_position({0, 3, 0});
  auto& collider = piece.AddComponent<MeshCollider>();
  collider.convex = true;
  collider.set_sharedMesh(cube);
  piece.AddComponent<Rigidbody>();
  auto& log = piece.AddComponent<ContactLog>();
  engine.Run(120);
  EXPECT_EQ(log.collisions.size(), 1u);
  // The hull's margin lets it rest a hair above the box's top at 0.5.
  EXPECT_NEAR(piece.transform().position().y, 1.0f, 0.06f);
}

// The box and the ball overlap from the first frame, but neither has a Rigidbody, so no notice of
// either kind is expected.
TEST(ContactEventsTest, TwoPlainCollidersNeverCollide) {
  Engine engine;
  auto& a = Block(engine, "a", {0, 0, 0}, {2, 2, 2}).AddComponent<ContactLog>();
  auto& b = Ball(engine, "b", {0.5f, 0, 0}, 1).AddComponent<ContactLog>();
  engine.Run(3);
  EXPECT_TRUE(a.collisions.empty());
  EXPECT_TRUE(b.collisions.empty());
  EXPECT_TRUE(a.triggers.empty());
}

TEST(ContactEventsTest, KinematicBodyPushesADynamicOne) {
  Engine engine;
  // With gravity off and no floor in the scene, the ball stays on the pusher's line.
  Physics::set_gravity({0, 0, 0});
  GameObject& pusher = Block(engine, "pusher", {-3, 0, 0}, {1, 1, 1});
  pusher.AddComponent<Rigidbody>().isKinematic = true;
  auto& pusher_log = pusher.AddComponent<ContactLog>();
  GameObject& ball = Ball(engine, "ball", {0, 0, 0}, 0.5f);
  ball.AddComponent<Rigidbody>();
  for (int i = 0; i < 60; ++i) {
    // Sixty steps of 0.1 carry the pusher from -3 to 3, through the place where the ball starts.
    pusher.transform().Translate({0.1f, 0, 0}, Space::World);
    engine.Step();
  }
  // At least one, not exactly one: the pushed ball may part from the pusher and be caught again.
  EXPECT_GE(pusher_log.collisions.size(), 1u);
  EXPECT_GT(ball.transform().position().x, 2.0f);          // pushed ahead
  EXPECT_NEAR(pusher.transform().position().x, 3, 1e-3f);  // the kinematic one is not slowed
}

}  // namespace
}  // namespace valdrek
