/*
 * Drives touch input by queueing finger events and stepping the engine, then checks what the
 * listeners received. Queued events wait for the next frame, whose input phase turns them into
 * finger updates and taps before components get their Update. Listeners subscribe through static
 * events that lead to the same lists as the engine's FingerInput object. The tests also fix the
 * limits of a tap, how extra fingers are ignored, and what happens when listeners come and go.
 */
#include "engine/input/finger_input.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace valdrek {
namespace {

// Listens to taps while enabled, the way game components subscribe.
struct TapListener : Component {
  // Must be set before the first frame, since Update writes through it without a check.
  std::vector<std::string>* journal = nullptr;
  int id = 0;
  void OnEnable() override {
    // Passing this as the owner ties the subscription to the component, and the returned id is
    // what OnDisable needs to remove it.
    id = FingerInput::FingerTapped().Add([this](const TouchFinger& f) { OnFingerTap(f); }, this);
  }
  void OnDisable() override { FingerInput::FingerTapped().Remove(id); }
  void OnFingerTap(const TouchFinger& f) {
    journal->push_back("tap " + std::to_string(static_cast<int>(f.screenPosition.x)) + "," +
                       std::to_string(static_cast<int>(f.screenPosition.y)) + " @" +
                       std::to_string(engine().clock().frameCount()));
  }
  void Update() override {
    journal->push_back("update @" + std::to_string(engine().clock().frameCount()));
  }
};

class FingerInputTest : public ::testing::Test {
 protected:
  FingerInput& fingers() { return engine_.Get<FingerInput>(); }
  Engine engine_;  // 60 fps
};

TEST_F(FingerInputTest, QueuedTapReachesListenersInTheNextFramesInputPhaseBeforeUpdate) {
  std::vector<std::string> journal;
  GameObject& go = engine_.CreateGameObject("Listener");
  go.AddComponent<TapListener>().journal = &journal;
  // Runs frame 1, so that the listener's first update is out of the way and the tap below falls in
  // frame 2.
  engine_.Step();
  journal.clear();

  fingers().QueueTap({120, 640});
  EXPECT_TRUE(journal.empty());  // nothing before the next frame
  engine_.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"tap 120,640 @2", "update @2"}));

  // Disabled listeners hear nothing; destroyed owners are dropped.
  journal.clear();
  go.SetActive(false);
  fingers().QueueTap({1, 1});
  engine_.Step();
  EXPECT_TRUE(journal.empty());
  go.SetActive(true);
  // Disabling removed the old subscription and enabling added one, so repeated toggling does not
  // pile up listeners.
  EXPECT_EQ(fingers().tapped().listenerCount(), 1);

  // A listener whose owner is destroyed is never called, removed or not.
  GameObject& other = engine_.CreateGameObject("Forgetful");
  int forgotten = 0;
  // The owner is a component of the object about to be destroyed, and nothing here calls Remove;
  // the event has to drop the listener by itself.
  fingers().tapped().Add([&](const TouchFinger&) { ++forgotten; }, &other.transform());
  EXPECT_EQ(fingers().tapped().listenerCount(), 2);
  engine_.Destroy(other);
  engine_.Step();
  fingers().QueueTap({2, 2});
  engine_.Step();
  EXPECT_EQ(forgotten, 0);
  EXPECT_EQ(fingers().tapped().listenerCount(), 1);
}

TEST_F(FingerInputTest, FingersAreUpdatedEveryFrameAndQuickLiftsAreTaps) {
  std::vector<TouchFinger> updates, taps;
  FingerInput::FingerUpdated().Add([&](const TouchFinger& f) { updates.push_back(f); });
  FingerInput::FingerTapped().Add([&](const TouchFinger& f) { taps.push_back(f); });

  fingers().QueueFingerDown(3, {100, 100});
  engine_.Step();
  fingers().QueueFingerMove(3, {105, 110});
  engine_.Step();
  engine_.Step();
  fingers().QueueFingerUp(3, {110, 110});
  engine_.Step();
  engine_.Step();
  // Five frames ran, but the last had no finger on the screen and so sends no update.
  ASSERT_EQ(updates.size(), 4u);  // down frame, two frames held, up frame
  EXPECT_TRUE(updates[0].down);
  EXPECT_EQ(updates[1].screenPosition, Vector2(105, 110));
  EXPECT_EQ(updates[1].screenDelta(), Vector2(5, 10));
  // The finger was held still in this frame, so the movement of the frame before must not be
  // reported again.
  EXPECT_EQ(updates[2].screenDelta(), Vector2(0, 0));
  EXPECT_TRUE(updates[3].up);
  EXPECT_EQ(updates[3].startScreenPosition, Vector2(100, 100));
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0].index, 3);
  EXPECT_EQ(taps[0].screenPosition, Vector2(110, 110));

  struct Case {
    int frames_held;
    Vector2 lift;
    bool tap;
  };
  // At 60 frames a second 14 frames last about 0.233 s and 16 about 0.267 s, which puts them on
  // either side of the limit. For distance, exactly 30 still counts as a tap.
  const Case cases[] = {
      {0, {0, 0}, true},    // down and up between two frames
      {14, {0, 0}, true},   // under 0.25 s
      {16, {0, 0}, false},  // held too long
      {2, {31, 0}, false},  // moved too far
      {2, {30, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frames_held << " frames, lifted " << c.lift.x);
    taps.clear();
    fingers().QueueFingerDown(1, {0, 0});
    if (c.frames_held > 0) {
      engine_.Run(c.frames_held);
    }
    fingers().QueueFingerUp(1, c.lift);
    engine_.Step();
    EXPECT_EQ(taps.size(), c.tap ? 1u : 0u);
    engine_.Step();
  }
}

TEST_F(FingerInputTest, WithMultiTouchOffASecondFingerIsIgnored) {
  std::vector<int> seen;
  FingerInput::FingerUpdated().Add([&](const TouchFinger& f) { seen.push_back(f.index); });
  engine_.settings().multiTouchEnabled = false;
  fingers().QueueFingerDown(1, {0, 0});
  fingers().QueueFingerDown(2, {50, 50});
  engine_.Step();
  fingers().QueueFingerMove(2, {60, 60});
  fingers().QueueFingerUp(1, {0, 0});
  engine_.Step();
  // Finger 2 stays ignored until it lifts, even after finger 1 has gone.
  engine_.Step();
  fingers().QueueFingerUp(2, {60, 60});
  fingers().QueueFingerDown(2, {70, 70});
  engine_.Step();
  // Finger 1 reports its down and its up frame. Finger 2 reports once, for its second press, which
  // is a new touch made when no other finger was down.
  EXPECT_EQ(seen, (std::vector<int>{1, 1, 2}));

  engine_.settings().multiTouchEnabled = true;
  seen.clear();
  fingers().QueueFingerDown(5, {0, 0});
  engine_.Step();
  // Finger 2 was never lifted after its second press, so it is still reported next to the new
  // finger.
  EXPECT_EQ(seen, (std::vector<int>{2, 5}));
}

TEST_F(FingerInputTest, ListenersAddedOrRemovedWhileDeliveringTakeEffectNextTime) {
  int first = 0, late = 0;
  FingerEvent& taps = FingerInput::FingerTapped();
  int first_id = 0;
  // The id is captured by reference because it is only assigned once Add has returned. The
  // callback goes on using its captures after removing itself, so the event must keep a running
  // callback alive until it returns.
  first_id = taps.Add([&](const TouchFinger&) {
    ++first;
    taps.Remove(first_id);
    taps.Add([&](const TouchFinger&) { ++late; });
  });
  fingers().QueueTap({0, 0});
  engine_.Step();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(late, 0);
  fingers().QueueTap({0, 0});
  engine_.Step();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(late, 1);
}

}  // namespace
}  // namespace valdrek
