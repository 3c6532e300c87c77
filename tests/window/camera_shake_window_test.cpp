// The camera shake moves the drawn view: a white quad seen by an orthographic camera (40
// pixels per unit, the quad's centre in the middle of a 600 x 800 window) sits higher on the
// screen while an impulse pushes the camera down.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/window/window_run.h"

namespace valdrek::window_test {
namespace {

constexpr int kWidth = 600, kHeight = 800;

class CameraShakeWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "no X display (run under xvfb-run)";
    const auto c = dir_.path() / "content";
    std::filesystem::create_directories(c / "scenes");
    std::filesystem::create_directories(c / "assets");
    std::ofstream(c / "build.json") << R"({"scenes": ["scenes/shake.json"]})";
    std::ofstream(c / "assets/flat.json")
        << R"({"type": "Material", "fields": {"shader": "Unlit", "color": "#ffffff"}})";
    // The button's click shakes the camera for ten seconds, one swing a second, two units at
    // most along -y.
    std::ofstream(c / "scenes/shake.json") << R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 10,
                                      "backgroundColor": "#000000"}},
        {"type": "VirtualCamera"}, {"type": "ImpulseListener"}]},
      {"name": "Quad", "scale": [2, 2, 2], "components": [
        {"type": "MeshFilter", "fields": {"sharedMesh": "primitive:quad"}},
        {"type": "MeshRenderer", "fields": {"materials": ["assets/flat"]}}]},
      {"name": "CamShake", "components": [
        {"type": "ImpulseSource", "fields": {"defaultVelocity": [0, -1, 0], "impulseDefinition": {
          "frequencyGain": 0.1, "timeEnvelope": {"attackTime": 0, "decayTime": 0.5}}}},
        {"type": "CamShake", "fields": {"duration": 10}}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Shake", "position": [50, 50, 0], "components": [
          {"type": "Image", "fields": {"color": "#202020", "size": [80, 80]}},
          {"type": "Button", "fields": {"onClick": [
            {"target": "/CamShake", "method": "shakeCam", "arg": 2.0}]}}]}]}]})";
  }
  // The middle row of the quad's white pixels in a screenshot after 20 frames.
  double QuadRow(const std::string& events) {
    const auto shot = dir_.path() / ("s" + std::to_string(runs_++) + ".png");
    const RunResult r = RunGame(
        {"--content", (dir_.path() / "content").string(), "--window", "600x800", "--frames", "20",
         "--screenshot", shot.string(), "--data-dir", (dir_.path() / "data").string()},
        events);
    EXPECT_EQ(r.status, 0) << r.output;
    Picture p;
    if (!p.Load(shot)) return -1;
    EXPECT_EQ(p.width(), kWidth);
    int top = kHeight, bottom = -1;
    for (int row = 0; row < kHeight; ++row) {
      if (p.At(kWidth / 2, row).Luma() > 200) {
        top = std::min(top, row);
        bottom = std::max(bottom, row);
      }
    }
    EXPECT_GE(bottom, 0) << "no quad in the middle column";
    EXPECT_NEAR(bottom - top + 1, 80, 3);  // two units tall
    return (top + bottom) / 2.0;
  }

  ScratchDir dir_;
  int runs_ = 0;
};

TEST_F(CameraShakeWindowTest, AShakeMovesTheDrawnView) {
  EXPECT_NEAR(QuadRow(""), kHeight / 2, 2);
  // Clicked in frame 2; 18 frames later the camera is about 1.9 units down, so the quad
  // shows about 76 pixels higher.
  const double shaken = QuadRow("2:click:50:50");
  EXPECT_LT(shaken, kHeight / 2 - 50);
  EXPECT_GT(shaken, kHeight / 2 - 85);
}

}  // namespace
}  // namespace valdrek::window_test
