/*
 * Tests a camera fit that keeps a fixed horizontal field of view and derives the vertical one from
 * the shape of the screen. CameraAutoSize writes the angle to the lens of the VirtualCamera, and
 * from there it reaches the Camera within the same step. It fits once, or in every frame while
 * isTesting is set.
 */
#include "game/presentation/cameras/camera_auto_size.h"

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/vcam/virtual_camera.h"
#include "tests/game/presentation/presentation_world.h"

namespace valdrek::presentation_test {
namespace {

std::string CameraScene(bool testing) {
  return std::string(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "components": [
    {"type": "Camera"}, {"type": "VirtualCamera"},
    {"type": "CameraAutoSize", "fields": {"horizontalFoV": 90, "isTesting": )") +
         (testing ? "true" : "false") + "}}]}]}";
}

// vertical is the expected vertical field of view in degrees.
struct Screen {
  int width, height;
  float vertical;
};

class CameraAutoSizeScreens : public ::testing::TestWithParam<Screen> {};

TEST_P(CameraAutoSizeScreens, KeepsNinetyDegreesAcrossTheWidth) {
  const Screen s = GetParam();
  // The vertical angle is 2 * atan(tan(90 / 2) * height / width). For 1080 x 1920 that is 2 *
  // atan(1.7778) = 121.28, and for 1920 x 1080 it is 2 * atan(0.5625) = 58.72.
  EXPECT_NEAR(CameraAutoSize::VerticalFieldOfView(90, s.width, s.height), s.vertical, 0.01f);
  // Through the component, on a screen of that size, into the drawn camera.
  testing::TestWorld world;
  // Set before the load and the first step, because without isTesting there is no second fit.
  world.engine().settings().screenWidth = s.width;
  world.engine().settings().screenHeight = s.height;
  ASSERT_TRUE(world.LoadSceneJson("scene", CameraScene(false)));
  world.Step();
  EXPECT_NEAR(world.Find<VirtualCamera>()->lens.fieldOfView, s.vertical, 0.01f);
  EXPECT_NEAR(world.Find<Camera>()->fieldOfView, s.vertical, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Worked, CameraAutoSizeScreens,
                         ::testing::Values(Screen{1080, 1920, 121.28f}, Screen{1170, 2532, 130.40f},
                                           Screen{1536, 2048, 106.26f}, Screen{1080, 1080, 90.00f},
                                           Screen{1920, 1080, 58.72f}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

TEST(CameraAutoSizeTest, FitsOnceUnlessTesting) {
  for (bool testing : {false, true}) {
    testing::TestWorld world;
    ASSERT_TRUE(world.LoadSceneJson("scene", CameraScene(testing)));
    world.Step();
    // No size has been set yet: the world's default screen has the 9 to 16 shape.
    ASSERT_NEAR(world.Find<VirtualCamera>()->lens.fieldOfView, 121.28f, 0.01f);
    world.engine().settings().screenWidth = 1080;
    world.engine().settings().screenHeight = 1080;
    world.Step();
    // On a square screen the two angles are equal, so a refit gives 90 while a single fit stays at
    // 121.28.
    EXPECT_NEAR(world.Find<VirtualCamera>()->lens.fieldOfView, testing ? 90.0f : 121.28f, 0.01f)
        << "testing " << testing;
  }
}

TEST(CameraAutoSizeTest, AScreenWithoutSizeLeavesTheLensAsItWas) {
  testing::TestWorld world;
  // A width of 0 would be the divisor in height / width, so the fit has to be skipped.
  world.engine().settings().screenWidth = 0;
  ASSERT_TRUE(world.LoadSceneJson("scene", CameraScene(true)));
  world.Step(3);
  const float fov = world.Find<VirtualCamera>()->lens.fieldOfView;
  // The scene sets no lens, so 60 is the default, still in place after three frames of attempted
  // fits.
  EXPECT_FLOAT_EQ(fov, 60);
  EXPECT_FLOAT_EQ(world.Find<Camera>()->fieldOfView, 60);
}

}  // namespace
}  // namespace valdrek::presentation_test
