/*
 * Covers how tweens end early: killed by target, killed all together, completed on the spot, or
 * dropped because their target is destroyed. Each test starts tweens, runs some frames, ends them
 * through Tweens, the TweenManager or a TweenHandle, and then runs on to prove that nothing
 * further happens. The callbacks record into locals captured by reference, so the order and number
 * of calls can be checked. A kill without completion leaves the target where it is and stays
 * silent; a kill with completion writes the end value and runs OnComplete before it returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "tests/engine/tween/tween_test_support.h"

namespace valdrek {
namespace {

using testing::ExpectVecNear;

TEST(TweenKillTest, KillByTargetStopsItsTweensWithoutCompletingThem) {
  Engine engine;
  GameObject& ship = engine.CreateGameObject("ship");
  GameObject& other = engine.CreateGameObject("other");
  std::vector<std::string> calls;
  DOMove(ship.transform(), {10, 0, 0}, 1).SetEase(TweenEase::Linear).OnComplete([&] {
    calls.push_back("move");
  });
  DOJump(ship.transform(), {0, 0, 5}, 2, 1, 1).OnComplete([&] { calls.push_back("jump"); });
  DOScale(ship.transform(), 3, 1).OnUpdate([&] { calls.push_back("scale update"); });
  DOMove(other.transform(), {5, 0, 0}, 1).OnComplete([&] { calls.push_back("other"); });
  // A virtual tween given the ship as its target goes with it.
  DODelay(1.5f).SetTarget(&ship.transform()).OnComplete([&] { calls.push_back("timer"); });
  engine.Run(30);
  // Drops the scale updates recorded so far, so that the empty check after the kill speaks for the
  // kill alone.
  calls.clear();
  const Vector3 where = ship.transform().position();
  const Vector3 scale = ship.transform().localScale();

  EXPECT_EQ(engine.Get<TweenManager>().ActiveCount(ship.transform()), 4);
  // The four are the move, the jump, the scale and the delay that was given the ship as its
  // target.
  EXPECT_EQ(Tweens::Kill(ship.transform()), 4);
  EXPECT_TRUE(calls.empty());
  // Brings the total to 90 frames, enough for the 1.5 s timer to have fired if it had survived.
  // The other object's move is still alive and completes on its way.
  engine.Run(60);
  EXPECT_EQ(calls, (std::vector<std::string>{"other"}));
  EXPECT_EQ(ship.transform().position(), where);
  EXPECT_EQ(ship.transform().localScale(), scale);
  ExpectVecNear(other.transform().position(), {5, 0, 0});
}

TEST(TweenKillTest, KillByTargetWithCompletionJumpsToTheEnd) {
  Engine engine;
  GameObject& ship = engine.CreateGameObject("ship");
  bool done = false;
  DOMove(ship.transform(), {10, 0, 0}, 1).OnComplete([&] { done = true; });
  engine.Run(3);
  EXPECT_EQ(engine.Get<TweenManager>().Kill(ship.transform(), true), 1);
  EXPECT_TRUE(done);
  ExpectVecNear(ship.transform().position(), {10, 0, 0});
}

TEST(TweenKillTest, KillAllWithCompletionEndsEveryTweenNowAndRunsItsCallbacks) {
  Engine engine;
  GameObject& ring = engine.CreateGameObject("ring");
  GameObject& clone = engine.CreateGameObject("pooled clone");
  GameObject& waiting = engine.CreateGameObject("waiting");
  std::vector<std::string> calls;
  DOLocalRotate(ring.transform(), {0, 360, 0}, 60, TweenRotateMode::WorldAxisAdd)
      .SetEase(TweenEase::Linear)
      .SetLoops(-1, TweenLoopType::Restart)
      .SetRelative()
      .OnComplete([&] { calls.push_back("spin"); });
  engine.Run(60 * 75);  // 75 s: the spin is a quarter into its second turn
  DOMove(clone.transform(), {0, 200, 0}, 2.25f).OnComplete([&] { calls.push_back("rise"); });
  // After 15 frames this tween is still deep in its delay of 100 s, so completing it has to skip
  // the wait and reach the end value without having started.
  DOScale(waiting.transform(), 2, 0.3f).SetDelay(100).OnComplete([&] { calls.push_back("pop"); });
  DOVirtualFloat(0, 1, 0.5f, nullptr).OnComplete([&] { calls.push_back("refill"); });
  engine.Run(15);
  clone.SetActive(false);  // returned to its pool: its tween still completes
  EXPECT_TRUE(calls.empty());

  EXPECT_EQ(Tweens::KillAll(true), 4);
  // The order is that of creation, not of the time each tween had left: the refill was nearest to
  // its end but comes last.
  EXPECT_EQ(calls, (std::vector<std::string>{"spin", "rise", "pop", "refill"}));
  // The endless spin ends at the end of its current loop: a whole turn, the start pose.
  EXPECT_LT(testing::AngleBetween(ring.transform().localRotation(), math::Identity()), 0.01f);
  ExpectVecNear(clone.transform().position(), {0, 200, 0});
  ExpectVecNear(waiting.transform().localScale(), {2, 2, 2});
  EXPECT_EQ(engine.Get<TweenManager>().ActiveCount(), 0);
  engine.Run(10);
  EXPECT_EQ(calls.size(), 4u);  // nothing runs twice
}

TEST(TweenKillTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
  struct Case {
    TweenLoopType type;
    int frames;
    float end_x;
  };
  const Case cases[] = {
      {TweenLoopType::Restart, 150, 10},      // third loop
      {TweenLoopType::Yoyo, 90, 0},           // second loop, on its way back
      {TweenLoopType::Yoyo, 150, 10},         // third loop, forwards again
      {TweenLoopType::Incremental, 150, 30},  // third loop adds the third step
  };
  for (const Case& c : cases) {
    Engine engine;
    GameObject& go = engine.CreateGameObject("drift");
    bool done = false;
    DOMoveX(go.transform(), 10, 1).SetLoops(-1, c.type).OnComplete([&] { done = true; });
    // At 60 frames a loop, 150 frames are two and a half loops and 90 are one and a half, so each
    // case is cut off mid-loop. An endless tween has no last loop, so completion goes to the end
    // of the running one; for the incremental case that is 3 x 10 = 30.
    engine.Run(c.frames);
    Tweens::KillAll(true);
    EXPECT_TRUE(done);
    EXPECT_NEAR(go.transform().position().x, c.end_x, 1e-4f)
        << static_cast<int>(c.type) << " after " << c.frames;
  }
}

TEST(TweenKillTest, KillAllWithoutCompletionRunsNoCallback) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("go");
  int calls = 0;
  DOMove(go.transform(), {1, 0, 0}, 1).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
  DODelay(0.1f).OnComplete([&] { ++calls; });
  // Killed before the first frame, so neither tween has taken a step. The 30 frames that follow
  // would have been enough for the delay of 0.1 s and for updates of the move.
  EXPECT_EQ(Tweens::KillAll(), 2);
  engine.Run(30);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(go.transform().position(), Vector3(0, 0, 0));
}

TEST(TweenKillTest, TweensCreatedByKillAllCallbacksSurviveIt) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("queue ship");
  int refills = 0;
  bool moved = false;
  DOVirtualFloat(0, 1, 0.5f, nullptr).OnComplete([&] {
    ++refills;
    DOMove(go.transform(), {0, 0, -1.5f}, 1).OnComplete([&] { moved = true; });
  });
  // Returns 1 because only the tween that was there at the call counts. The one made by its
  // callback must be left alone; if the same pass completed new tweens too, a callback that starts
  // its own successor would keep it going without end.
  EXPECT_EQ(Tweens::KillAll(true), 1);
  EXPECT_EQ(refills, 1);
  EXPECT_EQ(engine.Get<TweenManager>().ActiveCount(), 1);
  engine.Run(60);
  EXPECT_TRUE(moved);
}

TEST(TweenKillTest, ClassWideKillAllForwardsToTheCurrentEngine) {
  Engine first;
  GameObject& a = first.CreateGameObject("a");
  DOMove(a.transform(), {1, 0, 0}, 1);
  {
    // Building an engine makes it the current one, so the class-wide calls in this block reach its
    // tweens and leave the move in the first engine running.
    Engine second;  // now current
    GameObject& b = second.CreateGameObject("b");
    bool done = false;
    DOMove(b.transform(), {1, 0, 0}, 1).OnComplete([&] { done = true; });
    EXPECT_EQ(Tweens::KillAll(true), 1);
    EXPECT_TRUE(done);
  }
  // The second engine is gone at the end of the block, so the first has to be made current again
  // before the class-wide count can reach it.
  first.MakeCurrent();
  EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST(TweenKillTest, TweensOfADestroyedTargetEndQuietly) {
  Engine engine;
  GameObject& ship = engine.CreateGameObject("ship");
  GameObject& label = engine.CreateGameObject("label");
  Text& text = label.AddComponent<Text>();
  int calls = 0;
  // The three tweens are tied to their objects in different ways: through a transform, a component
  // and the GameObject itself. Destroying the object has to end each kind.
  TweenHandle move = DOMove(ship.transform(), {10, 0, 0}, 1).OnComplete([&] { ++calls; });
  DOFade(text, 0, 1).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
  DODelay(1).SetTarget(&label).OnComplete([&] { ++calls; });
  engine.Run(10);
  // The fade has already counted its updates in the first ten frames; only calls after the
  // destroys matter.
  calls = 0;
  Destroy(ship);
  Destroy(label);
  // Pending destroys already count: no step writes to the dying objects.
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(engine.Get<TweenManager>().ActiveCount(), 0);
  engine.Run(120);
  EXPECT_EQ(calls, 0);
  // Completing everything later does not reach them either.
  EXPECT_EQ(Tweens::KillAll(true), 0);
  EXPECT_EQ(calls, 0);
}

TEST(TweenKillTest, CallbacksMayKillTweensWhileTheyAreStepped) {
  Engine engine;
  GameObject& a = engine.CreateGameObject("a");
  GameObject& b = engine.CreateGameObject("b");
  GameObject& c = engine.CreateGameObject("c");
  std::vector<std::string> calls;
  // Ends in the same frame as the two after it; its completion kills the next one and
  // completes everything else at once.
  DODelay(0.5f).OnComplete([&] {
    calls.push_back("first");
    // The tween on b is due in this very frame but has not been stepped yet. It is killed without
    // completion, so "b" must never appear, while KillAll completes c at once. The timer is in the
    // middle of its own completion and must not be completed a second time.
    Tweens::Kill(b.transform());
    Tweens::KillAll(true);
  });
  DOMove(b.transform(), {1, 0, 0}, 0.5f).OnComplete([&] { calls.push_back("b"); });
  DOMove(c.transform(), {1, 0, 0}, 0.5f).OnComplete([&] { calls.push_back("c"); });
  // Kills itself from its own update, in its first step.
  TweenHandle self;
  // The lambda holds the variable by reference and not a copy of the handle, so by the time the
  // first step runs it sees the tween assigned here. For that, the variable has to be declared
  // beforehand and outlive the tween.
  self = DOMove(a.transform(), {5, 0, 0}, 1).OnUpdate([&] { self.Kill(); }).OnComplete([&] {
    calls.push_back("a");
  });
  engine.Run(60);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "c"}));
  ExpectVecNear(c.transform().position(), {1, 0, 0});
  EXPECT_FALSE(self.IsActive());
  EXPECT_EQ(engine.Get<TweenManager>().ActiveCount(), 0);
}

TEST(TweenKillTest, AHandleOfAnEndedTweenDoesNothing) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("go");
  int completions = 0;
  TweenHandle h = DOMoveX(go.transform(), 1, 0.1f).OnComplete([&] { ++completions; });
  EXPECT_TRUE(h.IsActive());
  EXPECT_NE(h.get(), nullptr);
  engine.Run(6);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(h.get(), nullptr);
  // Calls through a handle whose tween has ended can still be chained but change nothing. The step
  // of 10 would make a wrongly attached callback stand out in the count.
  h.SetDelay(1).SetLoops(3).OnComplete([&] { completions += 10; }).Complete();
  engine.Run(120);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(TweenHandle().IsActive());
  TweenHandle().Kill(true);  // an empty handle is harmless
}

TEST(TweenKillTest, CompletingThroughTheHandleRunsTheCallbackOnce) {
  Engine engine;
  GameObject& go = engine.CreateGameObject("go");
  int completions = 0;
  TweenHandle h = DOMoveX(go.transform(), 4, 1).SetLoops(2, TweenLoopType::Yoyo).OnComplete([&] {
    ++completions;
  });
  engine.Run(10);
  h.Complete();
  EXPECT_EQ(completions, 1);
  // After 10 frames the tween is in its first loop, which would end at 4. Ending at 0 shows that a
  // tween with a set number of loops completes to the end of its last loop, unlike an endless one.
  EXPECT_NEAR(go.transform().position().x, 0, 1e-5f);  // a two-loop yoyo ends at its start
  engine.Run(120);
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace valdrek
