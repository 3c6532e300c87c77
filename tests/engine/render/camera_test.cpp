/*
 * Checks the mapping between world points, screen pixels and rays for perspective and orthographic
 * cameras, and the choice of the main camera. Screen points have their origin at the bottom left
 * and carry the depth along the camera's forward axis in z. Expected figures come from the field
 * of view or orthographic size on a 1080 x 1920 screen, whose aspect is 0.5625. A fixture supplies
 * the engine and makes cameras in its scene.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace valdrek {
namespace {

// Compares each axis on its own, so a failure names the axis. The tolerance is in the unit of the
// points: pixels for screen x and y, world units for depth and world points.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A 1080 x 1920 portrait screen (the engine default) and a camera at `position`.
class CameraTest : public ::testing::Test {
 protected:
  // The object gets the name "Main Camera" but no tag, which matters in the test of Camera::main:
  // the name alone does not make a camera the tagged one.
  Camera& MakeCamera(Vector3 position = {0, 0, 0}, Vector3 euler = {0, 0, 0}) {
    GameObject& go = engine_.CreateGameObject("Main Camera");
    go.transform().set_position(position);
    go.transform().set_eulerAngles(euler);
    return go.AddComponent<Camera>();
  }
  Engine engine_;
};

// The pixel size is read from the engine's settings at each call, so a change of screen size
// reaches a camera that already exists.
TEST_F(CameraTest, DefaultsAndScreenSize) {
  Camera& cam = MakeCamera();
  EXPECT_EQ(cam.fieldOfView, 60);
  EXPECT_FLOAT_EQ(cam.nearClipPlane, 0.3f);
  EXPECT_EQ(cam.farClipPlane, 1000);
  EXPECT_FALSE(cam.orthographic);
  EXPECT_EQ(cam.pixelWidth(), 1080);
  EXPECT_EQ(cam.pixelHeight(), 1920);
  engine_.settings().screenWidth = 1170;
  engine_.settings().screenHeight = 2532;
  EXPECT_EQ(cam.pixelWidth(), 1170);
  EXPECT_FLOAT_EQ(cam.aspect(), 1170.0f / 2532.0f);
}

TEST_F(CameraTest, PerspectiveProjectionFigures) {
  // tan(30 deg) = 0.57735: at distance 10 the view is 11.547 high and 6.495 wide.
  struct Case {
    Vector3 world, screen;
  };
  // For the point {1, 0.5, 2}, half the view height at depth 2 is 2 x 0.57735 = 1.1547 and half
  // the width 0.6495. So x is 540 + 540 x 1 / 0.6495 = 1371.38 and y is 960 + 960 x 0.5 / 1.1547 =
  // 1375.69.
  const Case cases[] = {
      {{0, 0, 10}, {540, 960, 10}},                // straight ahead: the centre
      {{0, 5.773503f, 10}, {540, 1920, 10}},       // top edge
      {{-3.247595f, -5.773503f, 10}, {0, 0, 10}},  // bottom-left corner
      {{1, 0.5f, 2}, {1371.3844f, 1375.6922f, 2}},
      {{-2, 3, 20}, {373.7231f, 1209.4153f, 20}},
  };
  Camera& cam = MakeCamera();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world.x);
    ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, 0.01f);
    ExpectNear(cam.ScreenToWorldPoint(c.screen), c.world, 1e-4f);
  }
}

TEST_F(CameraTest, MovedAndTurnedCameraProjectsInItsOwnAxes) {
  // Ten units up, looking straight down: world +x is screen right, world +z screen up.
  Camera& cam = MakeCamera({0, 10, 0}, {90, 0, 0});
  ExpectNear(cam.transform().forward(), {0, -1, 0}, 1e-6f);
  ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {540, 960, 10}, 0.01f);
  ExpectNear(cam.WorldToScreenPoint({0, 0, 5.773503f}), {540, 1920, 10}, 0.01f);
  ExpectNear(cam.WorldToScreenPoint({3.247595f, 0, 0}), {1080, 960, 10}, 0.01f);
  // Behind the camera the depth is negative.
  EXPECT_NEAR(cam.WorldToScreenPoint({0, 12, 0}).z, -2, 1e-5f);
}

// The first loop starts from world points and the second from pixels with a depth, so an error in
// either direction shows. All three angles are set, which brings every axis of the camera into
// play.
TEST_F(CameraTest, RoundTripsBothWays) {
  Camera& cam = MakeCamera({3, -2, 7}, {20, 135, 10});
  const Vector3 worlds[] = {{0, 0, 0}, {5, 5, 5}, {-40, 3, 12}, {3.5f, -2, 8}};
  for (const Vector3& w : worlds) {
    SCOPED_TRACE(w.x);
    const Vector3 s = cam.WorldToScreenPoint(w);
    ExpectNear(cam.ScreenToWorldPoint(s), w, 2e-3f);
  }
  const Vector3 screens[] = {{0, 0, 1}, {1080, 1920, 50}, {200, 1500, 0.5f}, {540, 960, 300}};
  for (const Vector3& s : screens) {
    SCOPED_TRACE(s.x);
    ExpectNear(cam.WorldToScreenPoint(cam.ScreenToWorldPoint(s)), s, 0.02f);
  }
}

// With the camera at z -10 and the near plane 0.3 ahead, the centre ray starts at z -9.7. The
// corner ray points at the bottom-left corner of the view at distance 10.
TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlane) {
  Camera& cam = MakeCamera({0, 0, -10});
  const Ray centre = cam.ScreenPointToRay({540, 960, 0});
  ExpectNear(centre.origin, {0, 0, -9.7f}, 1e-5f);
  ExpectNear(centre.direction, {0, 0, 1}, 1e-6f);
  const Ray corner = cam.ScreenPointToRay({0, 0, 0});
  ExpectNear(corner.direction, math::Normalized({-3.247595f, -5.773503f, 10}), 1e-5f);
  // Every point along the ray lands on the same pixel.
  const Vector3 far = corner.GetPoint(100);
  ExpectNear(cam.WorldToScreenPoint(far), {0, 0, far.z + 10}, 0.01f);
}

// The view is 10 units high on 1920 pixels, so one unit is 192 pixels at any depth: y -2.5 lands
// at 960 - 480 = 480. Rays start at the pixel's own place on the near plane and run parallel.
TEST_F(CameraTest, OrthographicProjection) {
  Camera& cam = MakeCamera({0, 0, -10});
  cam.orthographic = true;
  cam.orthographicSize = 5;  // half height 5, half width 5 x 0.5625 = 2.8125
  ExpectNear(cam.WorldToScreenPoint({2.8125f, 5, 7}), {1080, 1920, 17}, 0.01f);
  ExpectNear(cam.WorldToScreenPoint({0, -2.5f, 100}), {540, 480, 110}, 0.01f);
  ExpectNear(cam.ScreenToWorldPoint({0, 0, 4}), {-2.8125f, -5, -6}, 1e-4f);
  const Ray ray = cam.ScreenPointToRay({1080, 960, 0});
  ExpectNear(ray.origin, {2.8125f, 0, -9.7f}, 1e-4f);
  ExpectNear(ray.direction, {0, 0, 1}, 1e-6f);
}

// A tagged camera wins over an earlier untagged one, and without a usable tagged camera an
// untagged one serves. A disabled component and an inactive object both rule a camera out.
TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = MakeCamera();
  Camera& tagged = MakeCamera();
  EXPECT_EQ(Camera::main(), &first);  // nothing tagged yet
  tagged.gameObject().set_tag("MainCamera");
  EXPECT_EQ(Camera::main(), &tagged);
  tagged.set_enabled(false);
  EXPECT_EQ(Camera::main(), &first);
  first.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace valdrek
