// What the frontend draws, feature by feature, in one screenshot of a small scene seen by
// an orthographic camera (40 pixels per unit, origin in the middle of a 600 x 800 window).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "tests/window/window_run.h"

namespace valdrek::window_test {
namespace {

constexpr int kWidth = 600, kHeight = 800;

// The pixel of a world point on the z = 0 plane, as (x, row).
int Column(float x) {
  return static_cast<int>(kWidth / 2 + x * 40);
}
int Row(float y) {
  return static_cast<int>(kHeight / 2 - y * 40);
}

class RenderFeaturesWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!HaveDisplay()) return;
    dir_ = new ScratchDir();
    const auto c = dir_->path() / "content";
    std::filesystem::create_directories(c / "scenes");
    std::filesystem::create_directories(c / "assets");
    std::ofstream(c / "build.json") << R"({"scenes": ["scenes/features.json"]})";
    // A 4 x 2 quad, red on its left edge and green on its right, and a flat unlit material.
    std::ofstream(c / "assets/quad.json") << R"({"type": "Mesh", "fields": {
      "vertices": [[-7, 2, 0], [-3, 2, 0], [-3, 4, 0], [-7, 4, 0]],
      "colors": ["#ff0000", "#00ff00", "#00ff00", "#ff0000"],
      "triangles": [0, 2, 1, 0, 3, 2]}})";
    std::ofstream(c / "assets/flat.json")
        << R"({"type": "Material", "fields": {"shader": "Unlit", "color": "#ffffff"}})";
    std::ofstream(c / "assets/half.json")
        << R"({"type": "Material", "fields": {"shader": "Unlit", "color": "#ffffff80"}})";
    std::ofstream(c / "scenes/features.json") << R"({"objects": [
      {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 10,
                                      "backgroundColor": "#000000"}}]},
      {"name": "Quad", "components": [
        {"type": "MeshFilter", "fields": {"sharedMesh": "assets/quad"}},
        {"type": "MeshRenderer", "fields": {"materials": ["assets/flat"]}}]},
      {"name": "Glass", "position": [2, 3, 0], "scale": [2, 2, 2], "components": [
        {"type": "MeshFilter", "fields": {"sharedMesh": "primitive:quad"}},
        {"type": "MeshRenderer", "fields": {"materials": ["assets/half"]}}]},
      {"name": "Sparks", "position": [5, 3, 0], "components": [
        {"type": "ParticleSystem", "fields": {"startSpeed": 0, "startLifetime": 100,
                                              "burstCount": 20, "emissionRate": 0}}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Half", "position": [100, 60, 0], "components": [
          {"type": "Image", "fields": {"color": "#2060ff", "size": [100, 40], "fillAmount": 0.5}}]},
        {"name": "Off", "position": [300, 60, 0], "components": [
          {"type": "Image", "fields": {"color": "#ffffff", "size": [80, 40]}},
          {"type": "Button", "fields": {"interactable": false}}]},
        {"name": "On", "position": [450, 60, 0], "components": [
          {"type": "Image", "fields": {"color": "#ffffff", "size": [80, 40]}},
          {"type": "Button"}]},
        {"name": "Coin", "position": [540, 60, 0], "components": [
          {"type": "Image", "fields": {"color": "#ffc107", "size": [40, 40], "sprite": "coin"}}]}]}]})";
    run_ = new RunResult(RunGame({"--content", c.string(), "--window", "600x800", "--frames", "5",
                                  "--screenshot", (dir_->path() / "f.png").string(), "--data-dir",
                                  (dir_->path() / "data").string()}));
    picture_ = new Picture();
    picture_->Load(dir_->path() / "f.png");
  }
  static void TearDownTestSuite() {
    delete picture_;
    delete run_;
    delete dir_;
  }
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "no X display (run under xvfb-run)";
    ASSERT_EQ(run_->status, 0) << run_->output;
    ASSERT_EQ(picture_->width(), kWidth);
  }
  const Picture& p() const { return *picture_; }

  static ScratchDir* dir_;
  static RunResult* run_;
  static Picture* picture_;
};
ScratchDir* RenderFeaturesWindowTest::dir_ = nullptr;
RunResult* RenderFeaturesWindowTest::run_ = nullptr;
Picture* RenderFeaturesWindowTest::picture_ = nullptr;

TEST_F(RenderFeaturesWindowTest, VertexColoursBlendAcrossTheMesh) {
  const Rgb left = p().At(Column(-6.8f), Row(3));
  const Rgb middle = p().At(Column(-5), Row(3));
  const Rgb right = p().At(Column(-3.2f), Row(3));
  EXPECT_GT(left.r, 220);
  EXPECT_LT(left.g, 35);
  EXPECT_GT(right.g, 220);
  EXPECT_LT(right.r, 35);
  EXPECT_NEAR(middle.r, 128, 20);
  EXPECT_NEAR(middle.g, 128, 20);
  // Nothing beyond the mesh's corners.
  EXPECT_EQ(p().At(Column(-7.3f), Row(3)).Luma(), 0);
  EXPECT_EQ(p().At(Column(-5), Row(4.3f)).Luma(), 0);
}

TEST_F(RenderFeaturesWindowTest, AColourWithHalfAlphaBlendsWithWhatIsBehind) {
  // The unit quad scaled by two: white at half alpha over black.
  const Rgb c = p().At(Column(2), Row(3));
  EXPECT_NEAR(c.r, 128, 6);
  EXPECT_NEAR(c.g, 128, 6);
  EXPECT_EQ(p().At(Column(3.2f), Row(3)).Luma(), 0);
}

TEST_F(RenderFeaturesWindowTest, ParticlesAreQuadsAtTheirPositions) {
  EXPECT_GT(p().At(Column(5), Row(3)).r, 150);
  EXPECT_EQ(p().At(Column(5), Row(4)).Luma(), 0);
  EXPECT_EQ(p().At(Column(6), Row(3)).Luma(), 0);
}

TEST_F(RenderFeaturesWindowTest, ImagesFillFromTheLeftAndGreyedButtonsAreDimmerButSolid) {
  // Half of the 100-pixel image from its left edge at x = 50: drawn to x = 100.
  const int row = kHeight - 60;
  EXPECT_GT(p().At(60, row).b, 200);
  EXPECT_GT(p().At(95, row).b, 200);
  EXPECT_EQ(p().At(110, row).Luma(), 0);
  const int off = p().At(300, row).Luma(), on = p().At(450, row).Luma();
  EXPECT_EQ(on, 255);
  // Half as bright and still solid: nothing behind it shows through.
  EXPECT_NEAR(off, 128, 4);
  // A named picture with no file is a round token: its corners stay empty.
  EXPECT_GT(p().At(540, row).r, 200);
  EXPECT_EQ(p().At(522, row - 18).Luma(), 0);
}

}  // namespace
}  // namespace valdrek::window_test
