/*
 * Runs an engine for a known number of frames and checks in which of them EffectTimer callbacks
 * fire. The static timer calls name no engine and reach the latest one created that is still
 * alive, so a test can use a local engine beside the fixture's. Callbacks push frame numbers into
 * vectors local to the test, compared once Run returns. At 60 fps a rate of 0.05 s means every
 * third frame.
 */
#include "engine/timers/effect_timer.h"

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace valdrek {
namespace {

// Runs `action` in its Update of the frame given (the phase game code adds timers in).
struct UpdateHook : Component {
  int64_t frame = 1;
  std::function<void()> action;
  void Update() override {
    // Testing for equality keeps the action from running again in later frames, and calling an
    // empty std::function would throw.
    if (engine().clock().frameCount() == frame && action) action();
  }
};

class EffectTimerTest : public ::testing::Test {
 protected:
  int64_t Frame() { return engine_.clock().frameCount(); }
  // A recorder of the frames a timer was called in.
  std::function<void()> Record(std::vector<int64_t>& frames) {
    // The vector is captured by reference, so it must outlive every frame run while the timer is
    // active.
    return [this, &frames] { frames.push_back(Frame()); };
  }

  Engine engine_;  // 60 fps
};

TEST_F(EffectTimerTest, FirstCallWhenTheRateHasAccumulatedThenRestarts) {
  struct Case {
    float rate;
    std::vector<int64_t> offsets;  // frames after the adding frame
  };
  // 0.07 s: 4/60 = 0.0667 < 0.07 <= 5/60, so every 5th frame. Rates at or under one frame
  // fire once per frame, never twice.
  const Case cases[] = {
      {0.07f, {5, 10, 15}},   {0.05f, {3, 6, 9}},  {0.1f, {6, 12, 18}},
      {1.0f / 60, {1, 2, 3}}, {0.001f, {1, 2, 3}}, {0.0f, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    for (bool from_update : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << "rate " << c.rate << (from_update ? " in Update" : " between frames"));
      Engine engine;
      engine.Run(3);
      std::vector<int64_t> frames;
      int64_t added = 0;
      int id = 0;
      auto add = [&] {
        added = engine.clock().frameCount();
        id = EffectTimer::AddRepeating(c.rate,
                                       [&] { frames.push_back(engine.clock().frameCount()); });
      };
      if (from_update) {
        auto& hook = engine.CreateGameObject("Hook").AddComponent<UpdateHook>();
        hook.frame = 4;
        hook.action = add;
      } else {
        add();
      }
      // Added between frames, the timer belongs to frame 3, which is already over; added in
      // Update, to frame 4, which is itself the first one run here, hence one more. At 0.07 s the
      // calls come in 8, 13, 18 or in 9, 14, 19.
      engine.Run(static_cast<int>(c.offsets.back()) + (from_update ? 1 : 0));
      std::vector<int64_t> offsets;
      for (int64_t f : frames) offsets.push_back(f - added);
      EXPECT_EQ(offsets, c.offsets);
      EXPECT_TRUE(EffectTimer::IsRunning(id));
    }
  }
}

TEST_F(EffectTimerTest, CountedTimerEndsByItselfAndZeroTicksIsEndless) {
  std::vector<int64_t> three, endless;
  const int a = EffectTimer::AddCounted(0.05f, 3, Record(three));
  const int b = EffectTimer::AddCounted(0.05f, 0, Record(endless));
  engine_.Run(60);
  EXPECT_EQ(three, (std::vector<int64_t>{3, 6, 9}));
  EXPECT_FALSE(EffectTimer::IsRunning(a));
  EXPECT_EQ(endless.size(), 20u);
  EXPECT_TRUE(EffectTimer::IsRunning(b));
  EXPECT_EQ(engine_.Get<EffectTimer>().activeCount(), 1);
}

TEST_F(EffectTimerTest, CancelledTimersAreNeverCalledAgain) {
  std::vector<int64_t> first, second, self;
  int second_id = 0, self_id = 0;
  // Both are due in the same tick; the first one's callback cancels the second.
  EffectTimer::AddRepeating(0.05f, [&] {
    first.push_back(Frame());
    EffectTimer::Cancel(second_id);
  });
  second_id = EffectTimer::AddRepeating(0.05f, Record(second));
  // 0.02 s is more than one frame and less than two, so the first call comes in frame 2. The id is
  // captured by reference because it is known only after AddRepeating returns.
  self_id = EffectTimer::AddRepeating(0.02f, [&] {
    self.push_back(Frame());
    EffectTimer::Cancel(self_id);
  });
  engine_.Run(30);
  EXPECT_EQ(first.size(), 10u);
  EXPECT_TRUE(second.empty());
  EXPECT_EQ(self, std::vector<int64_t>{2});
  EXPECT_FALSE(EffectTimer::IsRunning(second_id));
  EXPECT_FALSE(EffectTimer::IsRunning(self_id));

  // Cancelling between frames, and cancelling ids that name no timer.
  std::vector<int64_t> later;
  const int later_id = EffectTimer::AddRepeating(0.05f, Record(later));
  engine_.Run(3);
  EffectTimer::Cancel(later_id);
  EffectTimer::Cancel(later_id);
  EffectTimer::Cancel(0);
  EffectTimer::Cancel(-1);
  engine_.Run(30);
  EXPECT_EQ(later.size(), 1u);
  EXPECT_EQ(first.size(), 21u);  // untouched by the cancels of others
}

TEST_F(EffectTimerTest, TimersAddedInACallbackWaitForTheNextFrame) {
  std::vector<int64_t> inner;
  // The outer timer fires in frame 3; the inner one is due every frame but is first called in 4.
  EffectTimer::AddCounted(0.05f, 1, [&] { EffectTimer::AddRepeating(0.001f, Record(inner)); });
  engine_.Run(5);
  EXPECT_EQ(inner, (std::vector<int64_t>{4, 5}));
}

TEST_F(EffectTimerTest, IdsCountFromOnePerEngineAndAreNeverReused) {
  EXPECT_EQ(EffectTimer::AddRepeating(1, [] {}), 1);
  EXPECT_EQ(EffectTimer::AddCounted(1, 1, [] {}), 2);
  EffectTimer::Cancel(2);
  // Running a frame after the cancel shows that id 2 is not handed out again even then.
  engine_.Step();
  EXPECT_EQ(EffectTimer::AddRepeating(1, [] {}), 3);
  EXPECT_FALSE(EffectTimer::IsRunning(0));
  EXPECT_FALSE(EffectTimer::IsRunning(-1));
  {
    // The second engine counts from 1 on its own; when it is destroyed, static calls reach engine_
    // again, which goes on at 4.
    Engine other;
    EXPECT_EQ(EffectTimer::AddRepeating(1, [] {}), 1);
  }
  EXPECT_EQ(EffectTimer::AddRepeating(1, [] {}), 4);
}

TEST_F(EffectTimerTest, TimeScaleZeroHoldsEveryTimer) {
  std::vector<int64_t> frames;
  EffectTimer::AddRepeating(0.05f, Record(frames));
  engine_.Run(2);
  engine_.clock().set_timeScale(0);
  engine_.Run(50);
  EXPECT_TRUE(frames.empty());
  engine_.clock().set_timeScale(1);
  engine_.Run(1);
  // The two frames of time gathered before the pause are kept, frames 3 to 52 add nothing, and
  // frame 53 brings the third.
  EXPECT_EQ(frames, std::vector<int64_t>{53});

  // At half speed the 0.05 s rate takes twice the frames.
  frames.clear();
  engine_.clock().set_timeScale(0.5f);
  engine_.Run(12);
  EXPECT_EQ(frames, (std::vector<int64_t>{59, 65}));
}

}  // namespace
}  // namespace valdrek
