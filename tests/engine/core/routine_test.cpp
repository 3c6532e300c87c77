/*
 * Drives coroutines through StartCoroutine and checks the exact frame in which each resumes. Most
 * of the routines append frame numbers or labels to a vector owned by the test, which the test
 * compares after stepping the engine. A new engine starts at frame 0 and a routine's first stretch
 * runs inside StartCoroutine, so a start before any Step is noted as frame 0. At the default rate
 * 60 frames make one second, which is where expectations such as 30 and 90 come from. The later
 * tests cover how routines end: by stopping, deactivation, destruction, a scene swap or an
 * exception.
 */
#include "engine/core/routine.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/engine/core/list_scene_source.h"

namespace valdrek {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Frames = std::vector<int64_t>;
using Trace = std::vector<std::string>;

// Has no hooks of its own, so whatever lands in a trace was written by a routine.
class Host : public Component {};

// Notes the frame after each wait.
Routine WaitInTurn(Frames* frames, std::vector<float> waits) {
  for (float w : waits) {
    // Each wait begins in the frame where the previous one ended, so the noted frames add up: 0.5
    // s then 1 s gives 30 and then 90.
    co_await WaitForSeconds{w};
    frames->push_back(Time::frameCount());
  }
}

// Never finishes by itself, so the last frame noted shows when it was ended from outside. It notes
// once before its first wait, which puts the starting frame at the head of the list.
Routine NoteFrames(Frames* frames) {
  for (;;) {
    frames->push_back(Time::frameCount());
    co_await NextFrame{};
  }
}

Routine Steps(Trace* trace, std::string label) {
  trace->push_back(label + "1");
  co_await NextFrame{};
  trace->push_back(label + "2");
  co_await WaitForSeconds{0.1f};
  trace->push_back(label + "3");
}

// Counts its live frames: the counter drops when the routine's frame is freed.
struct LiveCounter {
  // Lives as a local inside the coroutine, so its destructor runs even when the routine is ended
  // while suspended. The int it points to must outlive the routine.
  explicit LiveCounter(int* n) : n_(n) { ++*n_; }
  ~LiveCounter() { --*n_; }
  int* n_;
};
Routine HoldsCounter(int* live, Frames* frames) {
  LiveCounter counter(live);
  // The loop has no exit, so the counter can drop only when the suspended routine is destroyed.
  for (;;) {
    co_await WaitForSeconds{0.5f};
    frames->push_back(Time::frameCount());
  }
}

Host& MakeHost(Engine& engine, const std::string& name = "host", Transform* parent = nullptr) {
  return engine.CreateGameObject(name, parent).AddComponent<Host>();
}

TEST(RoutineTest, RunsAtOnceUpToItsFirstWait) {
  Engine engine;
  Host& host = MakeHost(engine);
  Trace trace;
  RoutineId id = host.StartCoroutine(Steps(&trace, "s"));
  EXPECT_TRUE(id);
  EXPECT_THAT(trace, ElementsAre("s1"));
  EXPECT_EQ(engine.RunningRoutineCount(), 1);
  engine.Step();
  EXPECT_THAT(trace, ElementsAre("s1", "s2"));
  // Reaches frame 6, one short of the end of the wait that began in frame 1.
  engine.Run(5);
  EXPECT_THAT(trace, ElementsAre("s1", "s2"));  // 0.1 s from frame 1 is frame 7
  engine.Step();
  EXPECT_THAT(trace, ElementsAre("s1", "s2", "s3"));
  EXPECT_EQ(engine.RunningRoutineCount(), 0);
  EXPECT_FALSE(host.StartCoroutine(Routine()));  // nothing to run
}

TEST(RoutineTest, HalfASecondThenASecondResumesInFrameNinety) {
  Engine engine;
  Host& host = MakeHost(engine);
  Frames frames;
  host.StartCoroutine(WaitInTurn(&frames, {0.5f, 1.0f}));
  engine.Run(89);
  EXPECT_THAT(frames, ElementsAre(30));
  engine.Step();
  EXPECT_THAT(frames, ElementsAre(30, 90));
  EXPECT_EQ(engine.RunningRoutineCount(), 0);
}

TEST(RoutineTest, WaitsEndInTheFrameWhereTheirTimeHasPassed) {
  struct Case {
    double frame_time;
    float seconds;
    int64_t frame;  // started before the first frame
  };
  // Waits round up to whole frames: 0.017 s at 1/60 is 1.02 frames and ends in frame 2, and 0.21 s
  // at 0.02 is 10.5 and ends in 11. Exact multiples must not slip by a frame through rounding:
  // 0.1f is slightly more than 0.1, yet has to end in frame 6.
  const Case cases[] = {
      {1.0 / 60, 0.0f, 1},  // even a zero wait lasts to a later frame
      {1.0 / 60, -1.0f, 1},   {1.0 / 60, 0.016f, 1}, {1.0 / 60, 1.0f / 60, 1},
      {1.0 / 60, 0.017f, 2},  {1.0 / 60, 0.1f, 6},   {1.0 / 60, 0.11f, 7},
      {1.0 / 60, 0.3f, 18},   {1.0 / 60, 0.7f, 42},  {1.0 / 60, 2.5f, 150},
      {1.0 / 60, 10.0f, 600}, {1.0 / 30, 0.1f, 3},   {1.0 / 30, 1.0f, 30},
      {0.02, 0.2f, 10},       {0.02, 0.21f, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.seconds << " s at " << c.frame_time);
    EngineConfig config;
    config.frame_time = c.frame_time;
    // A new engine per case puts the frame count back to 0, so c.frame can be compared directly.
    Engine engine(config);
    Host& host = MakeHost(engine);
    Frames frames;
    host.StartCoroutine(WaitInTurn(&frames, {c.seconds}));
    // The two extra frames let a late resume be noted, so a failure shows the wrong frame number
    // and not just an empty list.
    engine.Run(static_cast<int>(c.frame) + 2);
    EXPECT_THAT(frames, ElementsAre(c.frame));
  }
}

TEST(RoutineTest, RepeatedShortWaitsDoNotDrift) {
  Engine engine;
  Host& host = MakeHost(engine);
  Frames frames;
  // Twenty waits of 6 frames end in frame 120. One extra frame per wait would already put the
  // second entry at 13 or later instead of 12.
  host.StartCoroutine(WaitInTurn(&frames, std::vector<float>(20, 0.1f)));
  engine.Run(130);
  // The loop below is bounded by frames.size(), so a list cut short would pass it unnoticed
  // without this check.
  ASSERT_EQ(frames.size(), 20u);
  for (size_t i = 0; i < frames.size(); ++i)
    EXPECT_EQ(frames[i], static_cast<int64_t>(6 * (i + 1)));
}

TEST(RoutineTest, WaitsCountFromTheFrameTheyStartIn) {
  Engine engine;
  Host& host = MakeHost(engine);
  engine.Run(5);
  Frames frames;
  host.StartCoroutine(WaitInTurn(&frames, {0.5f}));
  engine.Run(30);
  EXPECT_THAT(frames, ElementsAre(35));
}

TEST(RoutineTest, NextFrameResumesInEachFollowingFrame) {
  Engine engine;
  Host& host = MakeHost(engine);
  engine.Run(3);
  Frames frames;
  host.StartCoroutine(NoteFrames(&frames));
  EXPECT_THAT(frames, ElementsAre(3));
  engine.Run(3);
  EXPECT_THAT(frames, ElementsAre(3, 4, 5, 6));
}

TEST(RoutineTest, TimeScaleZeroFreezesAWaitUntilTimeMovesAgain) {
  Engine engine;
  Host& host = MakeHost(engine);
  Frames frames;
  host.StartCoroutine(WaitInTurn(&frames, {0.5f}));
  engine.Run(10);
  Time::set_timeScale(0);
  // Frames still count while game time stands still: 10 + 1000 leaves the engine at frame 1010
  // with 10 of the 30 needed frames' worth of time elapsed. The other 20 end the wait in frame
  // 1030.
  engine.Run(1000);
  EXPECT_THAT(frames, IsEmpty());
  Time::set_timeScale(1);
  engine.Run(19);
  EXPECT_THAT(frames, IsEmpty());
  engine.Step();
  EXPECT_THAT(frames, ElementsAre(1030));

  // Half speed: 0.5 s of game time takes 60 frames.
  Time::set_timeScale(0.5f);
  frames.clear();
  host.StartCoroutine(WaitInTurn(&frames, {0.5f}));
  // Each frame now adds 1/120 s, so the wait started in frame 1030 ends in 1090.
  engine.Run(60);
  EXPECT_THAT(frames, ElementsAre(1090));
}

TEST(RoutineTest, StopCoroutineEndsOnlyThatRoutine) {
  Engine engine;
  Host& host = MakeHost(engine);
  Frames a, b;
  RoutineId ida = host.StartCoroutine(NoteFrames(&a));
  RoutineId idb = host.StartCoroutine(NoteFrames(&b));
  EXPECT_NE(ida, idb);
  engine.Run(2);
  host.StopCoroutine(ida);
  host.StopCoroutine(RoutineId{});  // names nothing
  engine.Run(2);
  // Stopped between frames 2 and 3, so frame 2 is its last entry while the other routine carries
  // on to 4.
  EXPECT_THAT(a, ElementsAre(0, 1, 2));
  EXPECT_THAT(b, ElementsAre(0, 1, 2, 3, 4));
  EXPECT_EQ(engine.RunningRoutineCount(), 1);
}

TEST(RoutineTest, StopAllCoroutinesEndsThisComponentsRoutinesAndFreesThem) {
  Engine engine;
  Host& host = MakeHost(engine);
  Host& other = MakeHost(engine, "other");
  int live = 0;
  Frames mine, theirs;
  host.StartCoroutine(HoldsCounter(&live, &mine));
  host.StartCoroutine(HoldsCounter(&live, &mine));
  other.StartCoroutine(HoldsCounter(&live, &theirs));
  EXPECT_EQ(live, 3);
  engine.Run(30);
  // Both routines belong to the same host and share one vector, hence two entries for frame 30.
  EXPECT_THAT(mine, ElementsAre(30, 30));
  host.StopAllCoroutines();
  engine.Run(30);
  EXPECT_THAT(mine, ElementsAre(30, 30));
  EXPECT_THAT(theirs, ElementsAre(30, 60));
  EXPECT_EQ(live, 1);  // the stopped routines' frames are gone
  EXPECT_EQ(engine.RunningRoutineCount(), 1);
}

TEST(RoutineTest, DeactivatingTheObjectEndsItsRoutinesForGood) {
  Engine engine;
  Host& parent = MakeHost(engine, "parent");
  Host& kid = MakeHost(engine, "kid", &parent.transform());
  Frames own, kids;
  parent.StartCoroutine(NoteFrames(&own));
  kid.StartCoroutine(NoteFrames(&kids));
  engine.Step();
  parent.gameObject().SetActive(false);
  // No frame passes between the two calls, so the routines must end through the deactivation
  // itself; a check made only while stepping would see an active object and let them go on.
  parent.gameObject().SetActive(true);
  engine.Run(3);
  EXPECT_THAT(own, ElementsAre(0, 1));
  // The kid was never switched off directly. Its parent's deactivation made it inactive in the
  // hierarchy, and that is enough to end its routines.
  EXPECT_THAT(kids, ElementsAre(0, 1));
  EXPECT_EQ(engine.RunningRoutineCount(), 0);

  // An inactive object cannot start one.
  parent.gameObject().SetActive(false);
  Trace trace;
  EXPECT_FALSE(parent.StartCoroutine(Steps(&trace, "x")));
  // The refused routine did not run even its first stretch, which would have written "x1".
  EXPECT_THAT(trace, IsEmpty());
  parent.gameObject().SetActive(true);
  EXPECT_TRUE(parent.StartCoroutine(Steps(&trace, "y")));
  EXPECT_THAT(trace, ElementsAre("y1"));
}

TEST(RoutineTest, DisablingTheComponentDoesNotEndItsRoutines) {
  Engine engine;
  Host& host = MakeHost(engine);
  Frames frames;
  host.StartCoroutine(NoteFrames(&frames));
  host.set_enabled(false);
  engine.Run(2);
  // Unlike deactivating the object, disabling the component leaves the routine resuming in frames
  // 1 and 2.
  EXPECT_THAT(frames, ElementsAre(0, 1, 2));
}

TEST(RoutineTest, DestroyingTheComponentOrItsObjectEndsItsRoutines) {
  Engine engine;
  Host& a = MakeHost(engine, "a");
  Host& b = MakeHost(engine, "b");
  int live = 0;
  Frames fa, fb;
  a.StartCoroutine(HoldsCounter(&live, &fa));
  b.StartCoroutine(HoldsCounter(&live, &fb));
  // Stops one frame before the 0.5 s waits end. Destruction happens at the end of frame 30, after
  // routines resume, so each routine gets its frame 30 entry and is then freed.
  engine.Run(29);
  Destroy(a);
  Destroy(b.gameObject());
  engine.Run(100);
  EXPECT_THAT(fa, ElementsAre(30));  // still there in the frame of the request
  EXPECT_THAT(fb, ElementsAre(30));
  EXPECT_EQ(live, 0);
  EXPECT_EQ(engine.RunningRoutineCount(), 0);
}

Routine Inner(Trace* trace) {
  trace->push_back("inner1 @" + std::to_string(Time::frameCount()));
  co_await NextFrame{};
  trace->push_back("inner2 @" + std::to_string(Time::frameCount()));
}

Routine Outer(Component* host, Trace* trace, bool wait_first) {
  if (wait_first) co_await NextFrame{};
  trace->push_back("outer1 @" + std::to_string(Time::frameCount()));
  // Inner runs up to its first wait inside this call, so "inner1" falls between "outer1" and
  // "outer2" in the same frame.
  host->StartCoroutine(Inner(trace));
  trace->push_back("outer2 @" + std::to_string(Time::frameCount()));
  co_await NextFrame{};
  trace->push_back("outer3 @" + std::to_string(Time::frameCount()));
}

TEST(RoutineTest, ARoutineCanStartAnother) {
  Engine engine;
  Host& host = MakeHost(engine);
  Trace trace;
  host.StartCoroutine(Outer(&host, &trace, false));
  EXPECT_THAT(trace, ElementsAre("outer1 @0", "inner1 @0", "outer2 @0"));
  engine.Run(2);
  // Both wait for frame 1, and outer resumes first although inner suspended before it: the order
  // here follows when the routines were started.
  EXPECT_THAT(trace, ElementsAre("outer1 @0", "inner1 @0", "outer2 @0", "outer3 @1", "inner2 @1"));

  // Started while routines resume, the new one waits for a later frame like any other.
  trace.clear();
  // The engine is at frame 2, so wait_first moves the nested start into the routine pass of frame
  // 3. Inner must not be picked up again by that same pass; its second half belongs to frame 4.
  host.StartCoroutine(Outer(&host, &trace, true));
  engine.Run(3);
  EXPECT_THAT(trace, ElementsAre("outer1 @3", "inner1 @3", "outer2 @3", "outer3 @4", "inner2 @4"));
}

// Notes its frame, yields the given way, notes the frame it is resumed in, twice.
enum class Yield { NextFrame, ZeroWait, NegativeWait, TinyWait };
Routine YieldTwice(Frames* frames, Yield how) {
  for (int i = 0; i < 3; ++i) {
    frames->push_back(Time::frameCount());
    // Leaves after the third note without yielding again, so two yields give three entries and the
    // routine finishes by itself.
    if (i == 2) break;
    switch (how) {
      case Yield::NextFrame:
        co_await NextFrame{};
        break;
      case Yield::ZeroWait:
        co_await WaitForSeconds{0.0f};
        break;
      case Yield::NegativeWait:
        co_await WaitForSeconds{-1.0f};
        break;
      case Yield::TinyWait:
        co_await WaitForSeconds{1e-6f};
        break;
    }
  }
}

// Starts a routine from one of its frame hooks in frame 2.
class Launcher : public Component {
 public:
  // Routine matches none of the hooks below; that case is started by LaunchFromARoutine instead.
  enum class From { Start, Update, LateUpdate, Routine };
  void Start() override { Launch(From::Start); }
  void Update() override { Launch(From::Update); }
  void LateUpdate() override { Launch(From::LateUpdate); }
  void Launch(From at) {
    // Each hook calls in, but only the chosen one gets through, and only in frame 2. The launched
    // flag keeps it to a single start.
    if (at != from || Time::frameCount() != 2 || launched) return;
    launched = true;
    StartCoroutine(YieldTwice(frames, how));
  }
  From from = From::Start;
  Yield how = Yield::NextFrame;
  // Must be set before frame 2, since the launch hands it to the routine, which writes through it
  // at once.
  Frames* frames = nullptr;
  bool launched = false;
};

// Starts the launcher's routine from inside the routine pass of frame 2.
Routine LaunchFromARoutine(Launcher* launcher) {
  while (Time::frameCount() < 2) co_await NextFrame{};
  // Set by hand because this path bypasses Launch, and the test asserts the flag for all four
  // origins.
  launcher->launched = true;
  launcher->StartCoroutine(YieldTwice(launcher->frames, launcher->how));
}

TEST(RoutineTest, AYieldingRoutineIsNeverResumedInTheFrameItYielded) {
  using From = Launcher::From;
  // Covers all 16 pairs of origin and yield. The origins sit before, in and after the routine pass
  // of a frame, so a routine that yields ahead of the pass could wrongly be resumed by it in the
  // same frame.
  for (From from : {From::Start, From::Update, From::LateUpdate, From::Routine}) {
    for (Yield how : {Yield::NextFrame, Yield::ZeroWait, Yield::NegativeWait, Yield::TinyWait}) {
      SCOPED_TRACE(::testing::Message()
                   << "from " << static_cast<int>(from) << ", yield " << static_cast<int>(how));
      Engine engine;
      engine.Step();
      // Made after the first frame, so its Start comes in frame 2.
      Launcher& launcher = engine.CreateGameObject("launcher").AddComponent<Launcher>();
      Frames frames;
      launcher.from = from;
      launcher.how = how;
      launcher.frames = &frames;
      // Started in frame 1, it yields once and then launches during the routine pass of frame 2.
      if (from == From::Routine) launcher.StartCoroutine(LaunchFromARoutine(&launcher));
      engine.Run(4);
      ASSERT_TRUE(launcher.launched);
      // Each yield lasts exactly to the next frame.
      EXPECT_THAT(frames, ElementsAre(2, 3, 4));
      // The routine ended in frame 4 and the engine has run to frame 5, so neither it nor the one
      // that launched it is left.
      EXPECT_EQ(engine.RunningRoutineCount(), 0);
    }
  }
}

// A loading-bar routine: polls the load once a frame until it is done.
Routine WatchLoad(Engine* engine, int index, std::vector<float>* seen, bool* ended) {
  // The shared_ptr is a local of the coroutine, so the operation stays readable across the waits
  // for as long as the routine lives.
  std::shared_ptr<AsyncOperation> op = engine->LoadSceneAsync(index);
  while (!op->isDone) {
    seen->push_back(op->progress);
    co_await NextFrame{};
  }
  *ended = true;
}

TEST(RoutineTest, ARoutineOnTheOldSceneEndsWhenTheLoadItWatchesSwaps) {
  EngineConfig config;
  config.scene_load_frames = 3;
  Engine engine(config);
  core_test::ListSceneSource scenes(
      engine, {{"Start", [](Engine& e) { e.CreateGameObject("loader").AddComponent<Host>(); }},
               {"Game", {}}});
  engine.SetSceneSource(&scenes);
  // Has to succeed before the next line, which dereferences the result of Find without a null
  // check.
  ASSERT_TRUE(engine.LoadScene(0));
  Host& loader = *engine.activeScene().Find("loader")->GetComponent<Host>();
  std::vector<float> seen;
  bool ended = false;
  loader.StartCoroutine(WatchLoad(&engine, 1, &seen, &ended));
  engine.Run(10);
  // It polls before any frame, then once a frame ahead of the end-of-frame load step.
  ASSERT_EQ(seen.size(), 4u);
  // The load advances at the end of a frame, after routines have run. The polls before frame 1 and
  // in frame 1 therefore both see 0, frame 2 sees one step and frame 3 sees two. The third step
  // swaps the scene.
  EXPECT_FLOAT_EQ(seen[0], 0.0f);
  EXPECT_FLOAT_EQ(seen[1], 0.0f);
  EXPECT_NEAR(seen[2], 0.3f, 1e-6f);
  EXPECT_NEAR(seen[3], 0.6f, 1e-6f);
  // isDone turns true no earlier than the swap that removes the loader, so the routine is gone
  // before it could test the flag again and leave its loop.
  EXPECT_FALSE(ended);  // its component went with the old scene
  EXPECT_EQ(engine.activeScene().name(), "Game");
  EXPECT_EQ(engine.RunningRoutineCount(), 0);
}

Routine ThrowsLater(Frames* frames) {
  co_await NextFrame{};
  frames->push_back(Time::frameCount());
  throw std::runtime_error("boom");
}

Routine ThrowsAtOnce() {
  throw std::runtime_error("early");
  // Never reached, but it is what makes this function a coroutine. Without it the throw would
  // happen in the plain call, before StartCoroutine receives anything.
  co_return;
}

TEST(RoutineTest, AThrowingRoutineIsLoggedAndEnded) {
  Engine engine;
  Host& host = MakeHost(engine);
  Frames thrower, steady;
  host.StartCoroutine(ThrowsLater(&thrower));
  host.StartCoroutine(NoteFrames(&steady));
  engine.Run(3);
  EXPECT_THAT(thrower, ElementsAre(1));
  // One routine's exception must not cut short the pass for the others: the steady routine still
  // notes frame 1, where the thrower failed, and the frames after it.
  EXPECT_THAT(steady, ElementsAre(0, 1, 2, 3));
  EXPECT_TRUE(engine.log().Contains(LogLevel::Error, "routine failed: boom"));
  EXPECT_EQ(engine.log().Count(LogLevel::Error, "routine failed"), 1);
  EXPECT_EQ(engine.RunningRoutineCount(), 1);

  host.StartCoroutine(ThrowsAtOnce());
  // The body runs inside StartCoroutine, so the failure is logged before any Step and does not
  // propagate to the caller.
  EXPECT_TRUE(engine.log().Contains(LogLevel::Error, "routine failed: early"));
  EXPECT_EQ(engine.RunningRoutineCount(), 1);
  engine.Step();
  // Two failures, two log entries: a further frame neither resumes a failed routine nor reports it
  // again.
  EXPECT_EQ(engine.log().Count(LogLevel::Error, "routine failed"), 2);
}

}  // namespace
}  // namespace valdrek
