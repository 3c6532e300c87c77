/*
 * Drives the orbit camera through simulated mouse input, one frame at a time, and compares its
 * rotation, distance and pan, and the light's rotation, with values worked out by hand. The
 * fixture puts a camera, its controller and a light into a world and runs the first step, so each
 * of its tests begins from the settled start pose. Scroll and Drag feed input and then step,
 * because a change shows only after the frame that reads it.
 */
#include "game/testbench/camera_ctrl.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/render/camera.h"
#include "tests/support/test_world.h"

namespace valdrek {
namespace {

using testing::TestWorld;

// Degrees between two rotations, worked in double precision so that equal rotations read 0.
double AngleBetween(Quaternion a, Quaternion b) {
  // For the rotation between the two, the vector part has length sin(angle / 2) and w is its
  // cosine, so atan2 gives half the angle and stays accurate near zero, where acos would not. The
  // absolute value of w makes q and -q, which are the same rotation, read as 0 degrees apart.
  const glm::dquat x = glm::normalize(glm::dquat(a)), y = glm::normalize(glm::dquat(b));
  const glm::dquat d = glm::inverse(x) * y;
  const double s = glm::length(glm::dvec3(d.x, d.y, d.z));
  return glm::degrees(2.0 * std::atan2(s, std::abs(d.w)));
}

class CameraCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& light_object = world_.engine().CreateGameObject("Light");
    light_ = &light_object.transform();
    GameObject& cam = world_.engine().CreateGameObject("Viewer");
    // This point is sqrt(300 * 300 + 400 * 400) = 500 from the origin, so a distance of 400 after
    // the first step shows that the controller keeps the direction but sets its own distance.
    cam.transform().set_position({0, 300, -400});
    camera_ = &cam.AddComponent<Camera>();
    ctrl_ = &cam.AddComponent<CameraCtrl>();
    ctrl_->light = light_;
    // Same point as mouse_ starts at, so the first Drag measures its own movement and no jump from
    // elsewhere.
    input().SetMousePosition({500, 500});
    world_.Step();
    start_rotation_ = ctrl_->orbitRotation();
  }
  InputState& input() { return world_.engine().Get<InputState>(); }
  // One wheel step (positive: in) in the next frame.
  void Scroll(float steps) {
    input().AddMouseScroll({0, steps});
    world_.Step();
  }
  // A mouse movement of (dx, dy) pixels, 0.1 axis units per pixel, in the next frame.
  void Drag(float dx, float dy) {
    mouse_ += Vector2(dx, dy);
    input().SetMousePosition(mouse_);
    world_.Step();
  }
  Transform& camera() { return ctrl_->transform(); }

  TestWorld world_;
  Transform* light_ = nullptr;
  Camera* camera_ = nullptr;
  CameraCtrl* ctrl_ = nullptr;
  Quaternion start_rotation_;
  Vector2 mouse_{500, 500};
};

TEST_F(CameraCtrlTest, TheStartLooksAtTheOriginAndPlacesTheCameraAtTheStartDistance) {
  EXPECT_LT(AngleBetween(start_rotation_, math::LookRotation(-Vector3(0, 300, -400))), 0.01f);
  EXPECT_FLOAT_EQ(ctrl_->distance(), 400);
  const Vector3 p = camera().position();
  EXPECT_NEAR(glm::length(p), 400, 1e-2f);
  EXPECT_NEAR(glm::dot(glm::normalize(p), glm::normalize(Vector3(0, 300, -400))), 1, 1e-5f);
  EXPECT_LT(AngleBetween(camera().rotation(), start_rotation_), 0.01f);
}

TEST_F(CameraCtrlTest, ScrollingInZoomsByAFactorAndStopsAtTheNearBound) {
  Scroll(1);
  EXPECT_FLOAT_EQ(ctrl_->distance(), 348);
  EXPECT_NEAR(glm::length(camera().position()), 348, 1e-2f);
  // 348 is 400 * 0.87. At that factor four steps leave about 229, and a fifth would give about
  // 199.4, just under the bound.
  for (int i = 0; i < 3; ++i) Scroll(1);
  EXPECT_GT(ctrl_->distance(), 200);
  Scroll(1);  // the fifth step would go below 200
  EXPECT_FLOAT_EQ(ctrl_->distance(), 200);
  Scroll(3);
  EXPECT_FLOAT_EQ(ctrl_->distance(), 200);
}

TEST_F(CameraCtrlTest, ScrollingOutGrowsTheDistanceAndStopsAtTheFarBound) {
  Scroll(-1);
  EXPECT_FLOAT_EQ(ctrl_->distance(), 460);
  // 460 is 400 * 1.15. At that factor the 18th step reaches about 4950 and the 19th would pass
  // 5000, so 41 steps are ample.
  for (int i = 0; i < 40; ++i) Scroll(-1);
  EXPECT_FLOAT_EQ(ctrl_->distance(), 5000);
  world_.Step();  // no wheel: no change
  EXPECT_FLOAT_EQ(ctrl_->distance(), 5000);
}

TEST(CameraCtrlOrbitSpeedTest, OnePointTwoDegreesPerUnitAtTwoHundredCappedAtTwo) {
  EXPECT_FLOAT_EQ(CameraCtrl::OrbitSpeed(200), 1.2f);
  EXPECT_FLOAT_EQ(CameraCtrl::OrbitSpeed(400), 2.0f);
  EXPECT_NEAR(CameraCtrl::OrbitSpeed(266.666f), 2.0f, 1e-4f);
  EXPECT_LT(CameraCtrl::OrbitSpeed(260), 2.0f);
}

TEST_F(CameraCtrlTest, DraggingWithFire1OrbitsAboutTheCamerasOwnAxes) {
  for (int i = 0; i < 5; ++i) Scroll(1);  // distance 200: 1.2 degrees per unit
  input().SetMouseButton(0, true);
  // The press gets a frame of its own with the pointer at rest, so the rotation read next holds
  // nothing of the drag.
  world_.Step();
  const Quaternion before = ctrl_->orbitRotation();
  Drag(10, 0);  // x = 1 unit: 1.2 degrees about the camera's up
  // Multiplying on the right turns about the camera's own axes; on the left it would turn about
  // the world's. The second drag builds on this result in the same way.
  Quaternion expected = before * math::AngleAxis(1.2f, {0, 1, 0});
  EXPECT_LT(AngleBetween(ctrl_->orbitRotation(), expected), 1e-3f);
  Drag(0, 20);  // y = 2 units: 2.4 degrees about the camera's left
  expected = expected * math::AngleAxis(2.4f, {-1, 0, 0});
  EXPECT_LT(AngleBetween(ctrl_->orbitRotation(), expected), 1e-3f);
  // The camera stays on its sphere, looking at the origin.
  EXPECT_NEAR(glm::length(camera().position()), 200, 1e-2f);
  EXPECT_NEAR(glm::dot(camera().forward(), -glm::normalize(camera().position())), 1, 1e-5f);
  EXPECT_LT(AngleBetween(light_->rotation(), math::Identity()), 1e-3f);
}

TEST_F(CameraCtrlTest, DraggingWithFire2TurnsTheLightAboutItsOwnUpAxisOnly) {
  input().SetMouseButton(1, true);
  world_.Step();
  // The 40 pixels of vertical movement must have no effect. Sideways the light turns -2 degrees
  // per unit, and 1.5 * -2 = -3.
  Drag(15, 40);  // x = 1.5 units: -3 degrees
  EXPECT_LT(AngleBetween(light_->rotation(), math::AngleAxis(-3, {0, 1, 0})), 1e-3f);
  EXPECT_LT(AngleBetween(ctrl_->orbitRotation(), start_rotation_), 1e-3f);
  EXPECT_EQ(ctrl_->panOffset(), Vector2(0, 0));
}

TEST_F(CameraCtrlTest, DraggingWithFire3PansAndThePanKeepsApplying) {
  input().SetMouseButton(2, true);
  world_.Step();
  Drag(10, -20);  // (1, -2) units: the pan target grows by (-10, 20)
  const EngineSettings& screen = world_.engine().settings();
  const float w = static_cast<float>(screen.screenWidth);
  const float h = static_cast<float>(screen.screenHeight);
  // The first factor is 1 on a 16:9 screen, where w * 0.5625 equals h. The 400 is the start
  // distance, so a Scroll added before this drag would need a new number here.
  const float scale = (w * 0.5625f / h) * camera_->fieldOfView * 400 / h / 2.5f;
  EXPECT_NEAR(ctrl_->panOffset().x, -10 * scale, 1e-3f);
  EXPECT_NEAR(ctrl_->panOffset().y, 20 * scale, 1e-3f);
  // Reads the rotation and pan again at each call, so one formula serves both while the button is
  // held and after its release.
  auto expected_position = [&] {
    const Quaternion r = ctrl_->orbitRotation();
    return r * Vector3(0, 0, -400) + (r * math::kRight) * ctrl_->panOffset().x +
           (r * math::kUp) * ctrl_->panOffset().y;
  };
  EXPECT_LT(glm::length(camera().position() - expected_position()), 1e-3f);

  input().SetMouseButton(2, false);
  // A pan added to the last position in every frame would have carried the camera away by now.
  world_.Step(3);
  EXPECT_LT(glm::length(camera().position() - expected_position()), 1e-3f);
  EXPECT_GT(glm::length(ctrl_->panOffset()), 0);
}

TEST_F(CameraCtrlTest, Fire1WinsOverTheOtherButtons) {
  input().SetMouseButton(0, true);
  input().SetMouseButton(1, true);
  input().SetMouseButton(2, true);
  world_.Step();
  Drag(10, 10);
  EXPECT_GT(AngleBetween(ctrl_->orbitRotation(), start_rotation_), 1);
  EXPECT_LT(AngleBetween(light_->rotation(), math::Identity()), 1e-3f);
  EXPECT_EQ(ctrl_->panOffset(), Vector2(0, 0));
}

}  // namespace
}  // namespace valdrek
