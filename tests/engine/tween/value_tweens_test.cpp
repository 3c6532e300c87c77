/*
 * Drives tweens frame by frame through Engine::Run and checks the values they write and the frame
 * on which they finish. Each test creates components or plain timers, starts tweens on them with
 * chained settings, then runs a counted number of frames. The counts rest on a frame of 1/60 s, so
 * 0.3 s is 18 frames. OnComplete lambdas write to locals that the test reads afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace valdrek {
namespace {

TEST(ValueTweensTest, FadeChangesOnlyTheAlphaFromItsValueAtTheStart) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("overlay");
  Image& image = go.AddComponent<Image>();
  Text& text = go.AddComponent<Text>();
  image.color = {0.2f, 0.3f, 0.4f, 1};
  text.color = {1, 0, 0, 1};
  bool image_done = false;
  DOFade(image, 0.5f, 0.3f).OnComplete([&] { image_done = true; });
  // The start alpha must not be taken here, where it is still 1: the fade would then run from 1 to
  // 1 and the 0.5 expected halfway could not appear.
  DOFade(text, 1, 0.1f).SetDelay(0.5f).SetEase(TweenEase::Linear);
  text.set_alpha(0);  // a reused clone starts transparent
  // Splitting 18 frames into 17 + 1 pins the completion to one exact frame.
  engine.Run(17);
  EXPECT_FALSE(image_done);
  engine.Run(1);
  EXPECT_TRUE(image_done);
  EXPECT_EQ(image.color, (Color{0.2f, 0.3f, 0.4f, 0.5f}));
  engine.Run(12 + 3);  // 0.05 s into the text's fade
  EXPECT_NEAR(text.alpha(), 0.5f, 1e-4f);
  EXPECT_EQ(text.color.r, 1);
  engine.Run(3);
  EXPECT_EQ(text.color, (Color{1, 0, 0, 1}));
}

TEST(ValueTweensTest, ColorChangesEveryChannel) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("label");
  Text& text = go.AddComponent<Text>();
  Image& image = go.AddComponent<Image>();
  text.color = {0, 0, 0, 0};
  image.color = {1, 1, 1, 1};
  DOColor(text, {1, 0.5f, 0.25f, 1}, 1).SetEase(TweenEase::Linear);
  // A relative tween adds its argument to the start colour: red and alpha go from 1 to 1 - 0.5 =
  // 0.5, green and blue stay at 1.
  DOColor(image, {-0.5f, 0, 0, -0.5f}, 1).SetRelative().SetEase(TweenEase::Linear);
  engine.Run(30);
  EXPECT_NEAR(text.color.r, 0.5f, 1e-4f);
  EXPECT_NEAR(text.color.g, 0.25f, 1e-4f);
  EXPECT_NEAR(text.color.b, 0.125f, 1e-4f);
  EXPECT_NEAR(text.color.a, 0.5f, 1e-4f);
  engine.Run(30);
  EXPECT_EQ(text.color, (Color{1, 0.5f, 0.25f, 1}));
  EXPECT_EQ(image.color, (Color{0.5f, 1, 1, 0.5f}));
}

TEST(ValueTweensTest, FadeIsFoundByItsComponent) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("stamp");
  Image& image = go.AddComponent<Image>();
  image.set_alpha(0);
  bool done = false;
  DOFade(image, 1, 0.3f).OnComplete([&] { done = true; });
  EXPECT_EQ(Tweens::Kill(go.transform()), 0);  // not the transform's tween
  EXPECT_EQ(Tweens::Kill(image), 1);
  // These 30 frames outlast the 0.3 s fade, so a tween that survived the kill would show up in
  // both checks below.
  engine.Run(30);
  EXPECT_FALSE(done);
  EXPECT_EQ(image.alpha(), 0);
}

TEST(ValueTweensTest, VirtualFloatHandsEveryValueToItsCallback) {
  Engine engine;
  std::vector<float> values;
  bool done = false;
  DOVirtualFloat(2, 12, 0.1f, [&](float v) { values.push_back(v); })
      .SetEase(TweenEase::Linear)
      .OnComplete([&] { done = true; });
  // The tween lasts 6 frames and each adds 10 / 6. The start value 2 is not handed over, and the 4
  // spare frames must add no further calls.
  engine.Run(10);
  const std::vector<float> expected = {2 + 10.0f / 6, 2 + 20.0f / 6, 7,
                                       2 + 40.0f / 6, 2 + 50.0f / 6, 12};
  ASSERT_EQ(values.size(), expected.size());
  for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], expected[i], 1e-4f) << i;
  EXPECT_EQ(values.back(), 12);
  EXPECT_TRUE(done);
}

TEST(ValueTweensTest, VirtualFloatWithoutCallbackIsATimer) {
  Engine engine;
  int64_t done_in = -1;
  DOVirtualFloat(0, 1, 0.5f, nullptr).OnComplete([&] { done_in = engine.clock().frameCount(); });
  engine.Run(40);
  EXPECT_EQ(done_in, 30);
}

TEST(ValueTweensTest, DelayTweenIsATimerThatATargetCanKill) {
  Engine engine;
  GameObject& owner = engine.CreateGameObject("owner");
  std::vector<int64_t> ends;
  DODelay(0.25f).OnComplete([&] { ends.push_back(engine.clock().frameCount()); });
  // The -1 would reach the list if the kill after 5 frames missed this timer, which is due on
  // frame 15 like the untargeted one.
  DODelay(0.25f).SetTarget(&owner).OnComplete([&] { ends.push_back(-1); });
  EXPECT_EQ(engine.Get<TweenManager>().ActiveCount(owner), 1);
  engine.Run(5);
  Tweens::Kill(owner);
  engine.Run(30);
  EXPECT_EQ(ends, (std::vector<int64_t>{15}));
}

}  // namespace
}  // namespace valdrek
