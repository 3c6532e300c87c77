/*
 * Pins down on which frame tweens start, step, loop and complete. Tests either start tweens before
 * the first frame or from inside a frame, through an UpdateHook or a completion callback, because
 * a tween made during a frame takes its first step only in the next one. Frame numbers come from
 * the engine clock, whose first Step is frame 1, and StepUntil turns a completion flag into the
 * frame that set it. Delays come before the duration, and start values are read when the delay is
 * over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "tests/engine/tween/tween_test_support.h"

namespace valdrek {
namespace {

using testing::ExpectVecNear;
using testing::UpdateHook;

// Steps until `done` is set (at most `limit` frames) and returns the frame it was set in.
int64_t StepUntil(Engine& engine, const bool& done, int limit = 10000) {
  // The flag is taken by reference and is set by callbacks inside Step, so it has to be read again
  // before each step.
  for (int i = 0; i < limit && !done; ++i) engine.Step();
  // -1 matches no real frame, so running into the limit fails the caller's comparison.
  return done ? engine.clock().frameCount() : -1;
}

TEST(TweenTimingTest, ATweenCreatedInUpdateEndsWhenItsDurationHasPassedSinceThatFrame) {
  struct Case {
    double frame_time;
    float duration;
    float delay;
    int frames;  // after the creation frame
  };
  // The expected count is delay plus duration over the frame time, rounded up: (0.5 + 0.3) x 60 =
  // 48, while 0.31 x 60 = 18.6 needs 19. The whole multiples are the delicate ones, since a sum
  // that rounds slightly short would cost an extra frame.
  const Case cases[] = {
      {1.0 / 60, 0.3f, 0, 18},  {1.0 / 60, 0.5f, 0, 30},    {1.0 / 60, 1.0f / 60, 0, 1},
      {1.0 / 30, 1.0f, 0, 30},  {1.0 / 60, 0.3f, 0.5f, 48}, {1.0 / 60, 0.0f, 0.1f, 6},
      {1.0 / 60, 0.31f, 0, 19},  // 18 frames are 0.3 s: not yet
  };
  for (const Case& c : cases) {
    EngineConfig config;
    config.frame_time = c.frame_time;
    Engine engine(config);
    GameObject& go = engine.CreateGameObject("mover");
    auto& hook = go.AddComponent<UpdateHook>();
    // Creating the tween a few frames in shows that time counts from the creation frame and not
    // from the start of the engine.
    const int64_t created_in = 5;
    bool done = false;
    hook.on_update = [&] {
      // The hook runs in each frame, so this check keeps it from starting a new tween every time.
      if (engine.clock().frameCount() != created_in) return;
      DOMove(go.transform(), {10, 0, 0}, c.duration).SetDelay(c.delay).OnComplete([&] {
        done = true;
      });
    };
    EXPECT_EQ(StepUntil(engine, done), created_in + c.frames)
        << c.duration << " s after " << c.delay << " s at " << c.frame_time;
    ExpectVecNear(go.transform().position(), {10, 0, 0});
  }
}

TEST(TweenTimingTest, ATweenIsNotSteppedInTheFrameThatCreatedIt) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("mover");
  auto& hook = go.AddComponent<UpdateHook>();
  int updates = 0;
  hook.on_update = [&] {
    if (engine.clock().frameCount() != 1) return;
    DOMoveX(go.transform(), 10, 0).OnUpdate([&] { ++updates; });
  };
  engine.Step();  // frame 1: created, a zero-length tween still waits
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(go.transform().position().x, 0);
  engine.Step();  // frame 2: its first step ends it with the end value
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(go.transform().position().x, 10);
  EXPECT_EQ(engine.Get<TweenManager>().ActiveCount(), 0);
}

TEST(TweenTimingTest, ATweenCreatedInACompletionStartsInTheNextFrame) {
  Engine engine;
  std::vector<int64_t> ends;
  DODelay(0.1f).OnComplete([&] {
    ends.push_back(engine.clock().frameCount());
    // The timer ends in frame 6. The zero-length delay has to wait for the next frame, and the one
    // of a single frame is over by then as well, so both end in frame 7.
    DODelay(0).OnComplete([&] { ends.push_back(engine.clock().frameCount()); });
    DODelay(1.0f / 60).OnComplete([&] { ends.push_back(engine.clock().frameCount()); });
  });
  engine.Run(10);
  ASSERT_EQ(ends.size(), 3u);
  EXPECT_EQ(ends[0], 6);
  EXPECT_EQ(ends[1], 7);
  EXPECT_EQ(ends[2], 7);
}

TEST(TweenTimingTest, CompletionsOfOneFrameRunInCreationOrder) {
  Engine engine;
  std::vector<int> order;
  DODelay(0.2f).OnComplete([&] { order.push_back(1); });
  DODelay(0.1f).OnComplete([&] { order.push_back(2); });
  DODelay(0.2f).OnComplete([&] { order.push_back(3); });
  engine.Run(12);
  // The 0.1 s delay ends in frame 6 and comes first. The other two end together in frame 12 and
  // keep the order they were created in.
  EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

TEST(TweenTimingTest, StartValuesAreTakenWhenTheDelayIsOver) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("mover");
  go.transform().set_position({0, 0, 0});
  DOMove(go.transform(), {10, 0, 0}, 1).SetDelay(0.5f).SetEase(TweenEase::Linear);
  engine.Run(10);
  ExpectVecNear(go.transform().position(), {0, 0, 0});  // waiting: nothing written
  go.transform().set_position({0, 4, 0});               // moved by someone else meanwhile
  engine.Run(20 + 30);                                  // 0.5 s into the move
  // The start was read after the delay as (0, 4, 0), so halfway y is 2. A start read at creation
  // would give y = 0 here.
  ExpectVecNear(go.transform().position(), {5, 2, 0});
  engine.Run(30);
  ExpectVecNear(go.transform().position(), {10, 0, 0});
}

TEST(TweenTimingTest, RelativeEndIsAddedToTheStartTakenAfterTheDelay) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("text");
  go.transform().set_position({1, 2, 3});
  bool done = false;
  DOMove(go.transform(), {0, 155, 0}, 2.25f)
      .SetRelative()
      .SetDelay(0.25f)
      .SetEase(TweenEase::InOutSine)
      .OnComplete([&] { done = true; });
  engine.Run(5);
  // Five frames in, the delay of 15 is still running, so the relative end becomes 10 + 155 = 165;
  // counted from the y at creation it would be 157.
  go.transform().set_position({1, 10, 3});
  EXPECT_EQ(StepUntil(engine, done), 150);  // 2.5 s
  ExpectVecNear(go.transform().position(), {1, 165, 3});
}

TEST(TweenTimingTest, TheDefaultEaseAppliesWhenNoneIsSet) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("mover");
  DOMoveX(go.transform(), 100, 1);
  DOMoveY(go.transform(), 100, 1).SetEase(TweenEase::Unset);
  // OutQuad at a quarter is 1 - 0.75 x 0.75 = 0.4375. Setting Unset explicitly must give the same
  // as not setting an ease at all.
  engine.Run(15);  // a quarter of the way: OutQuad gives 0.4375
  EXPECT_NEAR(go.transform().position().x, 43.75f, 1e-3f);
  EXPECT_NEAR(go.transform().position().y, 43.75f, 1e-3f);
}

TEST(TweenTimingTest, LoopsRepeatByTheirLoopType) {
  struct Sample {
    int frame;
    float x;
  };
  struct Case {
    const char* name;
    int loops;
    TweenLoopType type;
    TweenEase ease;
    std::vector<Sample> samples;
    int end_frame;
    float end_x;
  };
  // A loop is 60 frames, so frame 75 is a quarter into the second: 2.5 for restart. For the eased
  // yoyo the same frame gives 0.75 x 0.75 = 0.5625 of the way, or 5.625. Incremental loops stack,
  // so the middle of the third is 20 + 5 = 25.
  const Case cases[] = {
      {"restart",
       3,
       TweenLoopType::Restart,
       TweenEase::Linear,
       {{30, 5}, {75, 2.5f}, {150, 5}},
       180,
       10},
      {"yoyo", 2, TweenLoopType::Yoyo, TweenEase::Linear, {{30, 5}, {60, 10}, {90, 5}}, 120, 0},
      // Backwards loops mirror the ease in time: a quarter into the way back is
      // InQuad(0.75) of the way.
      {"yoyo eased",
       3,
       TweenLoopType::Yoyo,
       TweenEase::InQuad,
       {{15, 0.625f}, {75, 5.625f}},
       180,
       10},
      {"incremental",
       3,
       TweenLoopType::Incremental,
       TweenEase::Linear,
       {{30, 5}, {90, 15}, {150, 25}},
       180,
       30},
  };
  for (const Case& c : cases) {
    Engine engine;
    GameObject& go = engine.CreateGameObject("mover");
    int completions = 0;
    int64_t completed_in = -1;
    DOMoveX(go.transform(), 10, 1).SetEase(c.ease).SetLoops(c.loops, c.type).OnComplete([&] {
      ++completions;
      completed_in = engine.clock().frameCount();
    });
    int frame = 0;
    for (const Sample& s : c.samples) {
      // Sample frames count from the start and must ascend, because only the difference to the
      // last one is run.
      engine.Run(s.frame - frame);
      frame = s.frame;
      EXPECT_NEAR(go.transform().position().x, s.x, 1e-3f) << c.name << " at frame " << s.frame;
    }
    // Goes ten frames past the end, where a second completion or a value that moves on would show.
    engine.Run(c.end_frame + 10 - frame);
    EXPECT_EQ(completions, 1) << c.name;
    EXPECT_EQ(completed_in, c.end_frame) << c.name;
    EXPECT_NEAR(go.transform().position().x, c.end_x, 1e-4f) << c.name;
  }
}

TEST(TweenTimingTest, EndlessLoopsNeverComplete) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("drift");
  bool done = false;
  DOMoveX(go.transform(), 10, 0.5f)
      .SetEase(TweenEase::Linear)
      .SetLoops(-1, TweenLoopType::Yoyo)
      .OnComplete([&] { done = true; });
  engine.Run(600);  // 20 loops: back at the start
  EXPECT_FALSE(done);
  EXPECT_NEAR(go.transform().position().x, 0, 1e-3f);
  engine.Run(15);
  EXPECT_NEAR(go.transform().position().x, 5, 1e-3f);
  EXPECT_EQ(engine.Get<TweenManager>().ActiveCount(), 1);
}

TEST(TweenTimingTest, ZeroLengthEndlessTweenStepsOnceATickWithoutEnding) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("surface");
  int updates = 0;
  bool done = false;
  // With no length there is no fraction of a loop to work out, and a step that tried to play off
  // the elapsed time loop by loop would never finish. One step per frame is the rule checked here.
  DOLocalRotate(go.transform(), {0, 360, 0}, 0, TweenRotateMode::LocalAxisAdd)
      .SetEase(TweenEase::Linear)
      .SetLoops(-1, TweenLoopType::Restart)
      .OnUpdate([&] { ++updates; })
      .OnComplete([&] { done = true; });
  engine.Run(5);
  EXPECT_EQ(updates, 5);
  EXPECT_FALSE(done);
  // Whole turns leave the rotation as it was.
  EXPECT_LT(testing::AngleBetween(go.transform().localRotation(), math::Identity()), 0.01f);
  EXPECT_EQ(Tweens::KillAll(true), 1);
  EXPECT_TRUE(done);
}

TEST(TweenTimingTest, TimeScaleZeroHoldsTweensAndDelays) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("mover");
  bool moved = false, delayed = false;
  DOMoveX(go.transform(), 10, 1).SetEase(TweenEase::Linear).OnComplete([&] { moved = true; });
  DODelay(0.5f).OnComplete([&] { delayed = true; });
  engine.Run(15);
  const float x = go.transform().position().x;
  EXPECT_NEAR(x, 2.5f, 1e-3f);
  Time::set_timeScale(0);
  engine.Run(600);
  // Compared exactly, because at time scale 0 the value must not change at all.
  EXPECT_EQ(go.transform().position().x, x);
  EXPECT_FALSE(moved);
  EXPECT_FALSE(delayed);
  Time::set_timeScale(1);
  // The clock goes on counting frames while time stands still: 15 + 600 = 615 have passed, and the
  // move still needs 45 of its 60. The delay has 15 left and ends earlier on the way.
  EXPECT_EQ(StepUntil(engine, moved), 615 + 45);
  EXPECT_TRUE(delayed);
}

TEST(TweenTimingTest, OnUpdateRunsForEveryStepPastTheDelay) {
  Engine engine;
  std::vector<float> values;
  int updates = 0;
  DOVirtualFloat(0, 10, 0.1f, [&](float v) { values.push_back(v); })
      .SetEase(TweenEase::Linear)
      .SetDelay(0.05f)
      .OnUpdate([&] { ++updates; });
  engine.Run(20);
  // Delay over in frame 3 (0.05 s), end in frame 9 (0.15 s).
  ASSERT_EQ(values.size(), 7u);
  // The step that finishes the delay already counts, so frames 3 to 9 make seven updates, and the
  // eleven frames after the end add none.
  EXPECT_EQ(updates, 7);
  EXPECT_NEAR(values.front(), 0, 1e-4f);
  // Index 3 is frame 6, three of the six frames into the tween, hence half of 10. The first value
  // is 0 because no time is left over after the delay.
  EXPECT_NEAR(values[3], 5, 1e-3f);
  EXPECT_EQ(values.back(), 10);
}

}  // namespace
}  // namespace valdrek
