/*
 * Checks how a Canvas turns a reference resolution and a screen size into a scale, and how that
 * scale moves its children. The parameterised suite calls scaleFactor on a bare Canvas, without an
 * engine. The last test builds a scene, changes the screen size in the engine's settings and
 * compares world positions, which follow after ApplyScale or an engine step.
 */
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/engine.h"

namespace valdrek {
namespace {

struct ScaleCase {
  const char* name;
  Vector2 reference;
  ScreenMatchMode mode;
  float match;
  int width, height;
  float factor;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// place of the raw bytes of the struct.
void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << c.name;
}

class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaleTest, ScaleFactorBlendsTheWidthAndHeightRatios) {
  const ScaleCase& c = GetParam();
  Canvas canvas;
  canvas.referenceResolution = c.reference;
  canvas.screenMatchMode = c.mode;
  canvas.matchWidthOrHeight = c.match;
  EXPECT_NEAR(canvas.scaleFactor(c.width, c.height), c.factor, 1e-5f);
}

// The Expand and Shrink rows carry a match value that would give the other answer if it were used:
// WideWindowExpandFits has ratios 1 and 0.5 and match 0, which by width would yield 1, yet the
// smaller ratio 0.5 is expected. A zero reference or an empty screen falls back to 1. The names
// become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasScaleTest,
    ::testing::Values(
        ScaleCase{"HalfSizeWindow",
                  {1080, 1920},
                  ScreenMatchMode::MatchWidthOrHeight,
                  0.5f,
                  540,
                  960,
                  0.5f},
        ScaleCase{"ReferenceScreen",
                  {1080, 1920},
                  ScreenMatchMode::MatchWidthOrHeight,
                  0.5f,
                  1080,
                  1920,
                  1.0f},
        // Width ratio 1, height ratio 0.5: the geometric mean at 0.5.
        ScaleCase{"WideWindowBlended",
                  {1080, 1920},
                  ScreenMatchMode::MatchWidthOrHeight,
                  0.5f,
                  1080,
                  960,
                  0.70710677f},
        ScaleCase{"WideWindowByWidth",
                  {1080, 1920},
                  ScreenMatchMode::MatchWidthOrHeight,
                  0.0f,
                  1080,
                  960,
                  1.0f},
        ScaleCase{"WideWindowByHeight",
                  {1080, 1920},
                  ScreenMatchMode::MatchWidthOrHeight,
                  1.0f,
                  1080,
                  960,
                  0.5f},
        ScaleCase{
            "WideWindowExpandFits", {1080, 1920}, ScreenMatchMode::Expand, 0.0f, 1080, 960, 0.5f},
        ScaleCase{
            "TallWindowExpandFits", {1080, 1920}, ScreenMatchMode::Expand, 1.0f, 540, 1920, 0.5f},
        ScaleCase{
            "WideWindowShrinkFills", {1080, 1920}, ScreenMatchMode::Shrink, 1.0f, 1080, 960, 1.0f},
        ScaleCase{"NoReference", {0, 0}, ScreenMatchMode::Expand, 0.5f, 540, 960, 1.0f},
        ScaleCase{
            "EmptyScreen", {1080, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 0, 0, 1.0f}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

TEST(CanvasTest, ChildrenLaidOutInReferencePixelsLandOnScreenPixels) {
  Engine engine;
  engine.settings().screenWidth = 540;
  engine.settings().screenHeight = 960;
  GameObject& root = engine.CreateGameObject("Canvas");
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.referenceResolution = {1080, 1920};
  // Applying the scale by hand lets the positions be checked before any frame has run. Both ratios
  // are 0.5, so (220, 1840) lands on (110, 920).
  canvas.ApplyScale();
  GameObject& coin = engine.CreateGameObject("CoinText", &root.transform());
  coin.transform().set_localPosition({220, 1840, 0});
  EXPECT_NEAR(coin.transform().position().x, 110, 1e-4f);
  EXPECT_NEAR(coin.transform().position().y, 920, 1e-4f);

  // A square window: the whole reference screen fits at 0.375, centred left to right.
  canvas.screenMatchMode = ScreenMatchMode::Expand;
  engine.settings().screenWidth = 720;
  engine.settings().screenHeight = 720;
  engine.Step();
  // The scaled reference is 1080 * 0.375 = 405 wide, which leaves a margin of 157.5 on each side;
  // adding 220 * 0.375 = 82.5 gives x = 240. Height is the tighter ratio, so y has no margin and
  // is 690.
  EXPECT_NEAR(coin.transform().position().x, (720 - 1080 * 0.375f) / 2 + 220 * 0.375f, 1e-3f);
  EXPECT_NEAR(coin.transform().position().y, 1840 * 0.375f, 1e-3f);

  // The window grows: the canvas follows in its next update.
  engine.settings().screenWidth = 1080;
  engine.settings().screenHeight = 1920;
  engine.Step();
  EXPECT_NEAR(coin.transform().position().y, 1840, 1e-3f);
  EXPECT_NEAR(coin.transform().lossyScale().x, 1, 1e-6f);
}

}  // namespace
}  // namespace valdrek
