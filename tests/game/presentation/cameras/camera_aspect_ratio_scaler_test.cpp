/*
 * Tests a scaler that shifts a camera along its own axes when the screen's shape differs from a
 * reference. AspectDifference gives a signed factor k, each component of ZoomFactor is multiplied
 * by it, and the result is added to the position recorded at the start step as OriginPosition. The
 * fitted position is also copied to the storePos marker. With testing set, the fit is repeated
 * every frame from that same origin.
 */
#include "game/presentation/cameras/camera_aspect_ratio_scaler.h"

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tests/game/presentation/presentation_world.h"

namespace valdrek::presentation_test {
namespace {

// k is negative on a screen taller in shape than the reference, positive on a wider one and 0 on
// an equal one.
struct AspectCase {
  int width, height;
  float k;
};

class AspectDifferenceScreens : public ::testing::TestWithParam<AspectCase> {};

TEST_P(AspectDifferenceScreens, AgainstA1080x1920Reference) {
  CameraAspectRatioScaler scaler;
  scaler.ReferenceResolution = {1080, 1920};
  const AspectCase c = GetParam();
  // The values follow k = 1 - (height / width) / (1920 / 1080). For 1536 x 2048 that is 1 - 1.3333
  // / 1.7778 = 0.25, and for 1440 x 3200 it is 1 - 2.2222 / 1.7778 = -0.25.
  EXPECT_NEAR(scaler.AspectDifference(c.width, c.height), c.k, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Worked, AspectDifferenceScreens,
    ::testing::Values(AspectCase{1080, 1920, 0}, AspectCase{1170, 2532, -0.2173f},
                      AspectCase{1080, 2340, -0.2188f}, AspectCase{1440, 3200, -0.25f},
                      AspectCase{1536, 2048, 0.25f}),
    [](const ::testing::TestParamInfo<AspectCase>& info) {
      return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

// A camera turned a quarter about y (so its own axes are not the world's), at (1, 2, 3), with a
// marker that receives the fitted position.
class CameraAspectRatioScalerTest : public ::testing::Test {
 protected:
  // reference and zoom are JSON arrays spliced into the scene text. The screen size is set before
  // the load, so the start step already sees it. Each call builds a new world and points cam_ and
  // stored_ into it, so a test may call this in a loop.
  void Open(int width, int height, const std::string& reference, const std::string& zoom,
            bool testing = false) {
    world_ = std::make_unique<testing::TestWorld>();
    world_->engine().settings().screenWidth = width;
    world_->engine().settings().screenHeight = height;
    ASSERT_TRUE(world_->LoadSceneJson("scene", R"({"objects": [
      {"name": "Stored", "position": [-9, -9, -9]},
      {"name": "Cam", "position": [1, 2, 3], "rotation": [0, 90, 0], "components": [
        {"type": "Camera"}, {"type": "CameraAspectRatioScaler", "fields": {
          "ReferenceResolution": )" + reference + R"(, "ZoomFactor": )" +
                                                   zoom + R"(, "testing": )" +
                                                   (testing ? "true" : "false") +
                                                   R"(, "storePos": "/Stored"}}]}]})"))
        << Joined(Lines(world_->log(), LogLevel::Error));
    cam_ = &world_->FindObject("Cam")->transform();
    stored_ = &world_->FindObject("Stored")->transform();
  }
  // How far the camera is from where the scene placed it, in world axes.
  Vector3 Moved() const { return cam_->position() - Vector3{1, 2, 3}; }

  std::unique_ptr<testing::TestWorld> world_;
  Transform* cam_ = nullptr;
  // While this is still at (-9, -9, -9), no fitted position has been written.
  Transform* stored_ = nullptr;
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraAspectRatioScalerTest, ATallerScreenMovesTheCameraBackAlongItsForwardAxis) {
  Open(1170, 2532, "[1080, 1920]", "[0, 0, 10]");
  world_->Step();
  // k is 1 - 2.1641 / 1.7778 = -0.2173, and the z zoom of 10 makes it -2.173 along forward.
  ExpectNear(Moved(), cam_->forward() * -2.173f);
  EXPECT_NEAR(glm::length(Moved()), 2.173f, 1e-3f);
  ExpectNear(stored_->position(), cam_->position(), 1e-5f);
  // The origin keeps the position from before the fit.
  EXPECT_EQ(world_->Find<CameraAspectRatioScaler>()->OriginPosition, (Vector3{1, 2, 3}));
}

TEST_F(CameraAspectRatioScalerTest, AWiderScreenMovesAQuarterAlongEachOwnAxis) {
  Open(1536, 2048, "[1080, 1920]", "[1, 1, 1]");
  world_->Step();
  // x goes along right, y along up and z along forward, each 1 * 0.25.
  ExpectNear(Moved(), (cam_->forward() + cam_->right() + cam_->up()) * 0.25f);
}

TEST_F(CameraAspectRatioScalerTest, AZeroReferenceRecordsTheOriginAndLeavesAllAsItIs) {
  // A zero on either side leaves no usable ratio, so each place for it is tried.
  for (const char* reference : {"[0, 0]", "[1080, 0]", "[0, 1920]"}) {
    Open(1536, 2048, reference, "[1, 1, 1]");
    world_->Step();
    EXPECT_EQ(cam_->position(), (Vector3{1, 2, 3})) << reference;
    EXPECT_EQ(stored_->position(), (Vector3{-9, -9, -9})) << reference;
    EXPECT_EQ(world_->Find<CameraAspectRatioScaler>()->OriginPosition, (Vector3{1, 2, 3}));
  }
}

TEST_F(CameraAspectRatioScalerTest, WhileTestingItRefitsFromTheOriginEveryFrame) {
  Open(1080, 1920, "[1080, 1920]", "[0, 0, 10]", true);
  world_->Step();
  ExpectNear(Moved(), {0, 0, 0});
  world_->engine().settings().screenWidth = 1536;
  world_->engine().settings().screenHeight = 2048;
  world_->Step(3);  // from the origin each time, not further and further
  // 0.25 * 10 = 2.5; adding up over the three frames would give 7.5.
  ExpectNear(Moved(), cam_->forward() * 2.5f);
  // The stored position is written once, at the start step.
  ExpectNear(stored_->position(), {1, 2, 3}, 1e-5f);
}

TEST_F(CameraAspectRatioScalerTest, AScreenWithoutSizeLeavesTheCameraWhereItIs) {
  // testing is on, so both the start step and the later per-frame fit meet the zero height.
  Open(1080, 0, "[1080, 1920]", "[1, 1, 1]", true);
  world_->Step(2);
  EXPECT_EQ(cam_->position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(stored_->position(), (Vector3{-9, -9, -9}));
}

}  // namespace
}  // namespace valdrek::presentation_test
