/*
 * Checks that rings, planets and their models turn at the rate set by their duration and rotation
 * target. Each test writes a scene as JSON, loads it into a world of its own and takes one step,
 * which runs the start steps; spins set up by the scene begin there. It then advances the clock by
 * part of the duration and compares the rotation with a quaternion worked from that part of a full
 * turn.
 */
#include "game/planet/planet_ring.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "tests/game/planet/planet_test_scene.h"
#include "tests/support/test_world.h"

namespace valdrek {
namespace {

using nlohmann::json;
using testing::AngleBetween;
using testing::TestWorld;

constexpr float kDegreesTolerance = 0.01f;

json Vec(Vector3 v) {
  return json::array({v.x, v.y, v.z});
}

// A ring with its two markers 7 units out on its local x axis.
json RingJson(Vector3 euler, json ring_fields) {
  // A braced list whose entries are all pairs led by a string becomes a JSON object, other lists
  // become arrays. The extra braces round the component therefore make an array of one.
  return {{"name", "Ring"},
          {"rotation", Vec(euler)},
          {"components", {{{"type", "PlanetRing"}, {"fields", ring_fields}}}},
          {"children",
           {{{"name", "OrbitPosition"}, {"position", {7, 0, 0}}},
            {{"name", "OrbitRotation"}, {"position", {7, 0, 0}}, {"rotation", {0, 90, 0}}}}}};
}

GameObject& Named(TestWorld& world, const std::string& name) {
  GameObject* go = world.FindObject(name);
  EXPECT_NE(go, nullptr) << name;
  return *go;
}

TEST(PlanetRingTest, ARingTurnsOnceAboutWorldUpPerDurationAndCarriesAShipOnItsMarker) {
  TestWorld world;
  json fields = {{"duration", 60},
                 {"rotationTarget", {0, 360, 0}},
                 {"orbitPositionTarget", "/Ring/OrbitPosition"},
                 {"orbitRotationTarget", "/Ring/OrbitRotation"}};
  ASSERT_TRUE(world.LoadSceneJson("ring", json{{"objects", {RingJson({0, 0, 0}, fields)}}}.dump()));
  GameObject& ring_object = Named(world, "Ring");
  PlanetRing* ring = ring_object.GetComponent<PlanetRing>();
  ASSERT_NE(ring, nullptr);
  // The scene's fields set no rotateMode, so this is the mode the component has by default.
  EXPECT_EQ(ring->rotateMode, TweenRotateMode::WorldAxisAdd);
  ASSERT_TRUE(ring->orbitPositionTarget && ring->orbitRotationTarget);

  // Put a ship in orbit as the launch platform does: at the markers, parented to the ring.
  GameObject& ship = world.engine().CreateGameObject("Ship");
  ship.transform().set_position(ring->orbitPositionTarget->position());
  ship.transform().set_rotation(ring->orbitRotationTarget->rotation());
  ship.transform().SetParent(&ring_object.transform(), true);
  const Vector3 ship_local = ship.transform().localPosition();

  world.Step();  // the start step begins the spin
  struct Check {
    double seconds;  // since the spin began
    float degrees;
  };
  // The waits add up: four steps of 15 s in a 60 s turn give 15 / 60 * 360 = 90 degrees more each
  // time. The degrees in the table are the total since the start.
  double elapsed = 0;
  for (const Check& c : {Check{15, 90}, Check{15, 180}, Check{15, 270}, Check{15, 360}}) {
    world.StepSeconds(c.seconds);
    elapsed += c.seconds;
    // At 360 degrees this quaternion is the negative of the identity, which AngleBetween counts as
    // the same rotation.
    const Quaternion want = math::AngleAxis(c.degrees, math::kUp);
    EXPECT_LT(AngleBetween(ring_object.transform().rotation(), want), kDegreesTolerance) << elapsed;
    // The ship keeps its place on the ring and so stays on its marker.
    EXPECT_NEAR(math::Distance(ship.transform().localPosition(), ship_local), 0.0f, 1e-5f)
        << elapsed;
    EXPECT_NEAR(math::Distance(ship.transform().position(), ring->orbitPositionTarget->position()),
                0.0f, 1e-4f)
        << elapsed;
    EXPECT_LT(AngleBetween(ship.transform().rotation(), ring->orbitRotationTarget->rotation()),
              kDegreesTolerance);
  }
  // A quarter turn after the start the marker has gone from +x to -z (a turn about up).
  world.StepSeconds(15);
  // By now 75 s have passed, 15 more than the duration, so the spin has to carry on into a second
  // turn to reach this point.
  EXPECT_NEAR(math::Distance(ring->orbitPositionTarget->position(), Vector3(0, 0, -7)), 0.0f,
              1e-3f);
}

// The tilt is what tells the modes apart: with an upright ring both products below would be equal.
TEST(PlanetRingTest, TheRotateModeDecidesTheAxesOfATiltedRing) {
  struct Case {
    const char* mode;
    bool world_axes;
  };
  for (const Case& c : {Case{"WorldAxisAdd", true}, Case{"LocalAxisAdd", false}}) {
    TestWorld world;
    json fields = {{"duration", 40}, {"rotationTarget", {0, 360, 0}}, {"rotateMode", c.mode}};
    ASSERT_TRUE(
        world.LoadSceneJson("ring", json{{"objects", {RingJson({30, 0, 10}, fields)}}}.dump()))
        << c.mode;
    Transform& ring = Named(world, "Ring").transform();
    const Quaternion tilt = ring.rotation();
    world.Step();
    world.StepSeconds(10);
    const Quaternion quarter = math::AngleAxis(90, math::kUp);
    // The right-hand factor acts first, so quarter * tilt turns the tilted ring about the world's
    // up, while tilt * quarter turns it about its own up. Either way 10 s of 40 s is 90 degrees.
    const Quaternion want = c.world_axes ? quarter * tilt : tilt * quarter;
    EXPECT_LT(AngleBetween(ring.rotation(), want), kDegreesTolerance) << c.mode;
  }
}

// After 10 s the carrier has done 10 / 80 of a turn backwards, or -45 degrees, and the core model
// 10 / 20 of a turn, or 180.
TEST(PlanetRingTest, TheRingCarrierAndTheCoreModelSpinTheirTargets) {
  TestWorld world;
  json objects = {
      {{"name", "RingParent"},
       {"components",
        {{{"type", "RingParentRotate"},
          {"fields", {{"duration", 80}, {"rotationTarget", {0, -360, 0}}}}}}}},
      {{"name", "Decoration"},
       {"components",
        {{{"type", "Core"},
          {"fields",
           {{"coreModelT", "/CoreModel"}, {"duration", 20}, {"rotationTarget", {0, 360, 0}}}}}}}},
      {{"name", "CoreModel"}},
      {{"name", "LonelyCore"},
       {"components", {{{"type", "Core"}, {"fields", {{"duration", 20}}}}}}}};
  ASSERT_TRUE(world.LoadSceneJson("spins", json{{"objects", objects}}.dump()));
  world.Step();
  world.StepSeconds(10);
  EXPECT_LT(AngleBetween(Named(world, "RingParent").transform().rotation(),
                         math::AngleAxis(-45, math::kUp)),
            kDegreesTolerance);
  EXPECT_LT(AngleBetween(Named(world, "CoreModel").transform().rotation(),
                         math::AngleAxis(180, math::kUp)),
            kDegreesTolerance);
  // The core component turns the model, not its own object.
  EXPECT_LT(AngleBetween(Named(world, "Decoration").transform().rotation(), math::Identity()),
            kDegreesTolerance);
  // With no coreModelT to turn, the component must leave its own object alone as well.
  EXPECT_LT(AngleBetween(Named(world, "LonelyCore").transform().rotation(), math::Identity()),
            kDegreesTolerance);
}

TEST(PlanetRingTest, RotatePlanetSpinsItsObjectAboutItsOwnUpAxis) {
  TestWorld world;
  ASSERT_TRUE(world.LoadSceneJson(
      "spin", json{{"objects", {{{"name", "Surface"}, {"rotation", {40, 0, 0}}}}}}.dump()));
  GameObject& surface = Named(world, "Surface");
  const Quaternion tilt = surface.transform().rotation();
  // As the surface generator does: add the component and spin it at once, before its own
  // start step (with its zero duration) has run.
  PlanetRotation& spin = surface.AddComponent<PlanetRotation>();
  EXPECT_EQ(spin.rotationTarget, Vector3(0, 360, 0));
  EXPECT_FLOAT_EQ(spin._rotateDuration, 0.0f);
  // The clock is read before the spin starts, because the step below may also move time on.
  // Counting from here includes that time in the expected angle.
  const float began = Time::time();
  spin.rotatePlanet(40);
  world.Step();  // the start step with duration 0
  for (int i = 0; i < 3; ++i) {
    world.StepSeconds(7);
    // Each wait of 7 s adds 7 / 40 * 360 = 63 degrees.
    const float degrees = 360.0f * (Time::time() - began) / 40.0f;
    const Quaternion want = tilt * math::AngleAxis(degrees, math::kUp);
    EXPECT_LT(AngleBetween(surface.transform().rotation(), want), kDegreesTolerance)
        << Time::time();
  }
}

TEST(PlanetRingTest, APlacedPlanetRotationSpinsAtItsStartStep) {
  TestWorld world;
  ASSERT_TRUE(world.LoadSceneJson(
      "spin", json{{"objects",
                    {{{"name", "Globe"},
                      {"components",
                       {{{"type", "PlanetRotation"}, {"fields", {{"_rotateDuration", 30}}}}}}}}}}
                  .dump()));
  world.Step();
  // A quarter of the 30 s duration, so 90 degrees. Nothing here calls rotatePlanet, so the start
  // step has to begin the spin from the scene's _rotateDuration.
  world.StepSeconds(7.5);
  EXPECT_LT(
      AngleBetween(Named(world, "Globe").transform().rotation(), math::AngleAxis(90, math::kUp)),
      kDegreesTolerance);
}

}  // namespace
}  // namespace valdrek
