/*
 * Checks the order in which an Engine calls modules, component hooks, routines and delayed calls
 * within a frame, and how spawning, destroying, disabling and scene loads fit into it.
 * LifecycleRecorder components append "label:Hook" entries to a Trace, the engine is stepped, and
 * the trace is compared in full or for chosen hooks. Scenes come from a ListSceneSource, whose
 * callbacks spawn the objects of a scene while it loads. Adding a component to an active object
 * outside a load records Awake and OnEnable at once, so a trace is cleared after setup where only
 * the frames matter. Time::frameCount() is 1 during the first Step, which lets callbacks act in
 * one chosen frame.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/core/lifecycle_recorder.h"
#include "tests/engine/core/list_scene_source.h"

namespace valdrek {
namespace {

using core_test::LifecycleRecorder;
using core_test::ListSceneSource;
using core_test::Only;
using core_test::Trace;
using ::testing::ElementsAre;

// The switch has no default, so a compiler that warns about unhandled enum values points here when
// a phase is added. "?" is returned only for a value outside the listed cases.
const char* PhaseName(FramePhase p) {
  switch (p) {
    case FramePhase::Input:
      return "Input";
    case FramePhase::Physics:
      return "Physics";
    case FramePhase::Tweens:
      return "Tweens";
    case FramePhase::Timers:
      return "Timers";
    case FramePhase::EndOfFrame:
      return "EndOfFrame";
  }
  return "?";
}

// A module that ticks in every phase and notes each tick.
class PhaseRecorder : public EngineModule {
 public:
  using EngineModule::EngineModule;
  bool TicksIn(FramePhase /*phase*/) const override { return true; }
  void Tick(FramePhase phase) override {
    // The engine makes the module through Get before a test can set the trace, so a tick without
    // one is dropped.
    if (trace != nullptr) trace->push_back(PhaseName(phase));
  }
  FrameSlot slot() const override { return FrameSlot::Timers; }  // the only module there
  Trace* trace = nullptr;
};

// A module at place S that ticks in the Physics and EndOfFrame phases and notes each tick.
template <FrameSlot S>
class SlotRecorder : public EngineModule {
 public:
  using EngineModule::EngineModule;
  // Two phases are needed to tell a module that joins the running phase from one that has to wait
  // for the next.
  bool TicksIn(FramePhase phase) const override {
    return phase == FramePhase::Physics || phase == FramePhase::EndOfFrame;
  }
  void Tick(FramePhase phase) override {
    trace->push_back(name + ":" + PhaseName(phase));
    // Runs after the tick is noted, so this module's entry comes before those of any module the
    // callback makes.
    if (on_tick) on_tick();
  }
  // The place is part of the type, so Get and Find, which are asked by type, can tell recorders of
  // different places apart.
  FrameSlot slot() const override { return S; }
  Trace* trace = nullptr;
  std::string name;
  std::function<void()> on_tick;
};
// Gets the recorder for place S from the engine and fills it in. Tick uses the trace without a
// null check, so it must be set before the engine ticks the module; even when this is called from
// inside another module's tick, the fields are set before control returns to the engine.
template <FrameSlot S>
SlotRecorder<S>& MakeRecorder(Engine& engine, Trace& trace, std::string name) {
  auto& recorder = engine.Get<SlotRecorder<S>>();
  recorder.trace = &trace;
  recorder.name = std::move(name);
  return recorder;
}

// Never finishes by itself; it ends when its component goes. The label is taken by value because a
// coroutine outlives the call that started it, and a reference to a temporary string would dangle
// after the first wait.
Routine NoteEveryFrame(Trace* trace, std::string label) {
  for (;;) {
    trace->push_back(label);
    co_await NextFrame{};
  }
}

// Uses one name for both the object and its trace entries, so Find("a") and "a:Update" speak of
// the same thing. The engine owns the object; the returned reference is good only until the
// component is destroyed, so tests that look afterwards hold a Ref instead.
LifecycleRecorder& Spawn(Engine& engine, Trace& trace, const std::string& name,
                         Transform* parent = nullptr) {
  return engine.CreateGameObject(name, parent).AddComponent<LifecycleRecorder>(&trace, name);
}

// Sets how many frames an async load takes. With 1, a load requested during a frame completes at
// the end of that same frame; with 3, one requested between frames completes in the third Step.
EngineConfig LoadingIn(int frames) {
  EngineConfig config;
  config.scene_load_frames = frames;
  return config;
}

class EngineFrameTest : public ::testing::Test {
 protected:
  // Runs before every test of the fixture, so the registration has to bear being repeated in one
  // process.
  void SetUp() override { core_test::RegisterRecorderType(); }
};

// Puts one of everything into a single frame: a module ticking in each phase, two components, a
// routine, a delayed call, a destroy and a scene load. The exact trace then fixes the place of
// each relative to all the others.
TEST_F(EngineFrameTest, StepRunsEveryStageInTheDocumentedOrder) {
  Engine engine(LoadingIn(1));
  Trace trace;
  engine.Get<PhaseRecorder>().trace = &trace;
  LifecycleRecorder* probe = nullptr;
  GameObject* victim = nullptr;
  // The callbacks fill victim and probe when LoadScene(0) runs them, so neither pointer may be
  // used before that call.
  ListSceneSource scenes(engine, {{"First",
                                   [&](Engine& e) {
                                     victim = &Spawn(e, trace, "victim").gameObject();
                                     probe = &Spawn(e, trace, "probe");
                                   }},
                                  {"Second", [&](Engine& e) {
                                     Spawn(e, trace, "n1");
                                     Spawn(e, trace, "n2");
                                   }}});
  engine.SetSceneSource(&scenes);
  ASSERT_TRUE(engine.LoadScene(0));
  EXPECT_THAT(trace,
              ElementsAre("victim:Awake", "probe:Awake", "victim:OnEnable", "probe:OnEnable"));

  std::shared_ptr<AsyncOperation> load;
  // Both requests are made in LateUpdate, the last hook before the end of the frame. Their effects
  // must therefore appear after the EndOfFrame tick: first the victim's destroy, then the swap of
  // scenes.
  probe->on_late_update = [&](LifecycleRecorder&) {
    if (load) return;
    Destroy(*victim);
    load = engine.LoadSceneAsync(1);
  };
  // Has to come before StartCoroutine, which already writes "routine" during the call.
  trace.clear();
  probe->StartCoroutine(NoteEveryFrame(&trace, "routine"));
  // A delay of 0 still does not call at once: the trace below holds only "routine", and
  // "probe:Ping" appears in the next Step, after the routines and before the Tweens tick.
  probe->Invoke("Ping", 0);
  EXPECT_THAT(trace, ElementsAre("routine"));  // ran up to its first wait at once

  trace.clear();
  engine.Step();
  // The load takes one frame, so it finishes in the Step that requested it. The probe is taken
  // down with the old scene before n1 and n2 wake, and these two wait for the next frame to get
  // their Start.
  EXPECT_THAT(trace,
              ElementsAre("Input", "Physics", "victim:Start", "probe:Start", "victim:Update",
                          "probe:Update", "routine", "probe:Ping", "Tweens", "Timers",
                          "victim:LateUpdate", "probe:LateUpdate", "EndOfFrame", "victim:OnDisable",
                          "victim:OnDestroy", "probe:OnDisable", "probe:OnDestroy", "n1:Awake",
                          "n2:Awake", "n1:OnEnable", "n2:OnEnable"));
  ASSERT_TRUE(load);
  EXPECT_TRUE(load->isDone);
  EXPECT_FLOAT_EQ(load->progress, 1.0f);
  EXPECT_EQ(engine.activeScene().name(), "Second");
  EXPECT_EQ(engine.activeScene().buildIndex(), 1);

  trace.clear();
  engine.Step();
  EXPECT_THAT(trace,
              ElementsAre("Input", "Physics", "n1:Start", "n2:Start", "n1:Update", "n2:Update",
                          "Tweens", "Timers", "n1:LateUpdate", "n2:LateUpdate", "EndOfFrame"));
  EXPECT_EQ(engine.RunningRoutineCount(), 0);  // the routine's component went with its scene
}

TEST_F(EngineFrameTest, ModulesOfAPhaseTickByTheirPlacesNotByTheOrderTheyWereMade) {
  Engine engine;
  Trace trace;
  // Made in the reverse of the expected order: if modules ticked in the order they were made,
  // particles would come first.
  MakeRecorder<FrameSlot::Particles>(engine, trace, "particles");
  auto& physics = MakeRecorder<FrameSlot::Physics>(engine, trace, "physics");
  engine.Step();
  EXPECT_THAT(trace, ElementsAre("physics:Physics", "particles:Physics", "physics:EndOfFrame",
                                 "particles:EndOfFrame"));

  // Made during a tick: a module placed later ticks in the same phase, one placed earlier
  // from the next phase on.
  physics.on_tick = [&] {
    // The physics recorder ticks twice in a Step, in Physics and in EndOfFrame. Without this check
    // the second tick would set up both modules again.
    if (engine.Find<SlotRecorder<FrameSlot::Timers>>() != nullptr) return;
    MakeRecorder<FrameSlot::Timers>(engine, trace, "late");
    MakeRecorder<FrameSlot::Pools>(engine, trace, "early");
  };
  // The callback runs in the Physics phase. Timers lies after Physics, so "late" still ticks in
  // that phase; Pools lies before it, so "early" has missed its turn and first shows up in
  // EndOfFrame, where it then leads.
  trace.clear();
  engine.Step();
  EXPECT_THAT(
      trace, ElementsAre("physics:Physics", "particles:Physics", "late:Physics", "early:EndOfFrame",
                         "physics:EndOfFrame", "particles:EndOfFrame", "late:EndOfFrame"));
}

TEST_F(EngineFrameTest, StartRunsOnceBeforeTheFirstUpdate) {
  Engine engine;
  Trace trace;
  LifecycleRecorder& a = Spawn(engine, trace, "a");
  a.on_update = [&](LifecycleRecorder&) {
    // Acts in frame 1 only, or every Update would add another object. The new one gets no
    // LateUpdate in this frame either, since its Start has not run yet.
    if (Time::frameCount() == 1) Spawn(engine, trace, "late");
  };
  trace.clear();
  engine.Step();
  // An object made during Update wakes at once and starts in the next frame.
  EXPECT_THAT(trace,
              ElementsAre("a:Start", "a:Update", "late:Awake", "late:OnEnable", "a:LateUpdate"));
  trace.clear();
  engine.Step();
  EXPECT_THAT(trace, ElementsAre("late:Start", "a:Update", "late:Update", "a:LateUpdate",
                                 "late:LateUpdate"));
  trace.clear();
  engine.Step();
  EXPECT_THAT(trace, ElementsAre("a:Update", "late:Update", "a:LateUpdate", "late:LateUpdate"));
}

TEST_F(EngineFrameTest, ObjectsAddedDuringStartStartInTheSameFrame) {
  Engine engine;
  Trace trace;
  LifecycleRecorder& a = Spawn(engine, trace, "a");
  a.on_start = [&](LifecycleRecorder&) {
    // Setting on_start after Spawn has returned is early enough, because Spawn runs Awake and
    // OnEnable but leaves Start to the engine. The child is made while the engine is handing out
    // Starts, and its own Start then makes the grandchild; the engine has to go on until no
    // component is left waiting, and only then begin the Updates.
    Spawn(engine, trace, "child").on_start = [&](LifecycleRecorder&) {
      Spawn(engine, trace, "grandchild");
    };
  };
  trace.clear();
  engine.Step();
  EXPECT_THAT(Only(trace, {"Awake", "Start", "Update"}),
              ElementsAre("a:Start", "child:Awake", "child:Start", "grandchild:Awake",
                          "grandchild:Start", "a:Update", "child:Update", "grandchild:Update"));
}

// During a load the engine holds back the hooks until the scene's callback has returned. It then
// calls Awake on all objects and after that OnEnable on all, unlike a single spawn, where the two
// follow each other directly.
TEST_F(EngineFrameTest, LoadedSceneWakesEveryObjectBeforeAnyStart) {
  Engine engine;
  Trace trace;
  bool quiet_while_populating = false;
  bool awake_saw_later_object = false;
  ListSceneSource scenes(engine, {{"Level", [&](Engine& e) {
                                     LifecycleRecorder& a = Spawn(e, trace, "a");
                                     // Can be set after Spawn only because a load delays Awake.
                                     // Outside a load, Awake would have run inside Spawn and this
                                     // callback would never be called.
                                     a.on_awake = [&](LifecycleRecorder& self) {
                                       // Every object of the scene exists before any Awake.
                                       awake_saw_later_object =
                                           self.transform().Find("b") != nullptr &&
                                           e.activeScene().Find("c") != nullptr;
                                     };
                                     Spawn(e, trace, "b", &a.transform());
                                     Spawn(e, trace, "c");
                                     // Read at the end of the callback, with all three objects
                                     // made: an empty trace proves that no hook ran while the
                                     // scene was being filled.
                                     quiet_while_populating = trace.empty();
                                   }}});
  engine.SetSceneSource(&scenes);
  ASSERT_TRUE(engine.LoadScene(0));
  EXPECT_TRUE(quiet_while_populating);
  EXPECT_TRUE(awake_saw_later_object);
  EXPECT_THAT(trace, ElementsAre("a:Awake", "b:Awake", "c:Awake", "a:OnEnable", "b:OnEnable",
                                 "c:OnEnable"));
  trace.clear();
  engine.Step();
  EXPECT_THAT(Only(trace, {"Start", "Update"}),
              ElementsAre("a:Start", "b:Start", "c:Start", "a:Update", "b:Update", "c:Update"));
}

TEST_F(EngineFrameTest, LoadSceneRejectsUnknownIndexes) {
  Engine engine;
  EXPECT_FALSE(engine.LoadScene(0));  // no scene source at all
  // The empty callback makes a scene with no objects, which must still load.
  ListSceneSource scenes(engine, {{"Only", {}}});
  engine.SetSceneSource(&scenes);
  EXPECT_FALSE(engine.LoadScene(7));
  EXPECT_FALSE(engine.LoadScene(-1));
  EXPECT_TRUE(engine.log().Contains(
      LogLevel::Error,
      "Scene with build index 7 couldn't be loaded because it is not in the build list"));
  EXPECT_TRUE(engine.log().Contains(
      LogLevel::Error,
      "Scene with build index -1 couldn't be loaded because it is not in the build list"));
  // The refused loads before this must leave the engine able to load a valid index.
  EXPECT_TRUE(engine.LoadScene(0));
  EXPECT_EQ(engine.activeScene().name(), "Only");
}

TEST_F(EngineFrameTest, AsyncLoadReportsProgressAndSwapsAtTheEndOfTheLastFrame) {
  Engine engine(LoadingIn(3));
  Trace trace;
  ListSceneSource scenes(engine,
                         {{"Start", {}}, {"Game", [&](Engine& e) { Spawn(e, trace, "g"); }}});
  engine.SetSceneSource(&scenes);
  ASSERT_TRUE(engine.LoadScene(0));
  std::shared_ptr<AsyncOperation> op = engine.LoadSceneAsync(1);
  EXPECT_FLOAT_EQ(op->progress, 0.0f);
  // The values fit 0.9 spread evenly over three frames: 0.9 * 1/3 = 0.3 and 0.9 * 2/3 = 0.6. The
  // third Step completes the load, so the old scene stays active through the first two.
  const float expected[] = {0.3f, 0.6f};
  for (float p : expected) {
    engine.Step();
    EXPECT_FALSE(op->isDone);
    EXPECT_NEAR(op->progress, p, 1e-6);
    EXPECT_LE(op->progress, 0.9f);
    EXPECT_EQ(engine.activeScene().name(), "Start");
  }
  engine.Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(engine.activeScene().name(), "Game");
  // Nothing of the new scene woke during the first two Steps, and its Start is left for the frame
  // after the swap.
  EXPECT_THAT(trace, ElementsAre("g:Awake", "g:OnEnable"));
}

TEST_F(EngineFrameTest, DisabledComponentsAndInactiveObjectsGetNoFrameCalls) {
  Engine engine;
  Trace trace;
  Spawn(engine, trace, "on");
  LifecycleRecorder& off = Spawn(engine, trace, "off");
  // Each object here woke while active and is switched off before its first Start. That Start must
  // stay pending rather than run or get lost.
  off.set_enabled(false);
  LifecycleRecorder& parent = Spawn(engine, trace, "parent");
  Spawn(engine, trace, "kid", &parent.transform());
  // Switches off the parent and, through it, the kid, whose own flag stays on.
  parent.gameObject().SetActive(false);
  trace.clear();
  engine.Run(2);
  EXPECT_THAT(trace,
              ElementsAre("on:Start", "on:Update", "on:LateUpdate", "on:Update", "on:LateUpdate"));

  // Switched back on, they start in the next frame before their first Update.
  off.set_enabled(true);
  parent.gameObject().SetActive(true);
  trace.clear();
  engine.Step();
  // The three pending Starts run in the order the objects were made, ahead of all Updates. "on"
  // had its Start two frames ago and does not get another.
  EXPECT_THAT(Only(trace, {"Start", "Update"}),
              ElementsAre("off:Start", "parent:Start", "kid:Start", "on:Update", "off:Update",
                          "parent:Update", "kid:Update"));
}

TEST_F(EngineFrameTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  Engine engine;
  Trace trace;
  LifecycleRecorder& doomed = Spawn(engine, trace, "doomed");
  LifecycleRecorder& kid = Spawn(engine, trace, "kid", &doomed.transform());
  LifecycleRecorder& grandkid = Spawn(engine, trace, "grandkid", &kid.transform());
  auto& second = doomed.gameObject().AddComponent<LifecycleRecorder>(&trace, "doomed2");
  LifecycleRecorder& watcher = Spawn(engine, trace, "watcher");
  // A Ref tests false once its object is destroyed, while the plain references above would dangle.
  // After the second Step only the Refs and the watcher may be used.
  Ref<GameObject> doomed_ref(&doomed.gameObject());
  Ref<GameObject> grandkid_ref(&grandkid.gameObject());
  Ref<LifecycleRecorder> second_ref(&second);
  bool set_in_late_update = false;
  engine.Step();

  watcher.on_update = [&](LifecycleRecorder&) {
    // One Step has already passed, so the next one is frame 2.
    if (Time::frameCount() == 2) Destroy(*doomed_ref);
  };
  watcher.on_late_update = [&](LifecycleRecorder&) {
    // Reads the Refs later in the frame of the Destroy call: the object, its grandchild and its
    // second component must all still be there.
    if (Time::frameCount() == 2) set_in_late_update = doomed_ref && grandkid_ref && second_ref;
  };
  trace.clear();
  engine.Step();
  EXPECT_TRUE(set_in_late_update);
  EXPECT_FALSE(doomed_ref);
  EXPECT_FALSE(grandkid_ref);
  EXPECT_FALSE(second_ref);
  // Each component is disabled, then destroyed; children go before their parent.
  EXPECT_THAT(Only(trace, {"OnDisable", "OnDestroy"}),
              ElementsAre("grandkid:OnDisable", "grandkid:OnDestroy", "kid:OnDisable",
                          "kid:OnDestroy", "doomed:OnDisable", "doomed:OnDestroy",
                          "doomed2:OnDisable", "doomed2:OnDestroy"));
  // Only the watcher is left; kid and grandkid were scene objects of their own and went with their
  // ancestor.
  EXPECT_EQ(engine.activeScene().objects().size(), 1u);
  trace.clear();
  engine.Step();
  EXPECT_THAT(trace, ElementsAre("watcher:Update", "watcher:LateUpdate"));
}

TEST_F(EngineFrameTest, DestroyedComponentLeavesItsObjectAtTheEndOfTheFrame) {
  Engine engine;
  Trace trace;
  LifecycleRecorder& keep = Spawn(engine, trace, "keep");
  auto& drop = keep.gameObject().AddComponent<LifecycleRecorder>(&trace, "drop");
  Ref<LifecycleRecorder> drop_ref(&drop);
  engine.Step();
  trace.clear();
  // Requested between frames, so the destroy waits for the end of the next Step. The Ref must
  // still be set right after the call.
  Destroy(drop);
  Destroy(keep.transform());  // a transform cannot be destroyed on its own
  EXPECT_TRUE(drop_ref);
  engine.Step();
  EXPECT_FALSE(drop_ref);
  EXPECT_EQ(keep.gameObject().components().size(), 2u);  // transform and keep
  EXPECT_THAT(Only(trace, {"OnDisable", "OnDestroy"}),
              ElementsAre("drop:OnDisable", "drop:OnDestroy"));
}

TEST_F(EngineFrameTest, DestroysRequestedWhileDestroyingRunInTheSameFlush) {
  Engine engine;
  Trace trace;
  LifecycleRecorder& first = Spawn(engine, trace, "first");
  LifecycleRecorder& second = Spawn(engine, trace, "second");
  auto& third = second.gameObject().AddComponent<LifecycleRecorder>(&trace, "third");
  LifecycleRecorder& fourth = Spawn(engine, trace, "fourth");
  Ref<GameObject> second_ref(&second.gameObject());
  Ref<LifecycleRecorder> third_ref(&third);
  Ref<GameObject> fourth_ref(&fourth.gameObject());
  // A component's OnDestroy takes a sibling component and another object with it.
  first.on_destroy = [&](LifecycleRecorder&) {
    Destroy(third);
    Destroy(fourth.gameObject());
  };
  engine.Step();
  Destroy(first);
  // A single Step has to be enough for all three. If the nested requests were put off to the next
  // flush, third_ref and fourth_ref would still be set below.
  engine.Step();
  // Only the component `third` was destroyed, so the object it sat on stays.
  EXPECT_TRUE(second_ref);
  EXPECT_FALSE(third_ref);
  EXPECT_FALSE(fourth_ref);
}

TEST_F(EngineFrameTest, DestroyingAnInactiveHierarchyWakesNothing) {
  Engine engine;
  Trace trace;
  LifecycleRecorder& parent = Spawn(engine, trace, "parent");
  // The parent woke before this, and its OnDisable is recorded here and cleared below. The kid is
  // made afterwards under an inactive parent, so its Awake is held back; a component that never
  // had Awake is owed no OnDisable or OnDestroy.
  parent.gameObject().SetActive(false);
  GameObject& kid = engine.CreateGameObject("kid", &parent.transform());
  kid.AddComponent<LifecycleRecorder>(&trace, "kid");
  trace.clear();
  Destroy(parent.gameObject());
  engine.Step();
  // The kid never woke, so it gets nothing; the parent was disabled already.
  EXPECT_THAT(trace, ElementsAre("parent:OnDestroy"));
  EXPECT_TRUE(engine.activeScene().objects().empty());
}

TEST_F(EngineFrameTest, KeptObjectsSurviveASceneLoadAndTheOldSceneIsDestroyed) {
  Engine engine;
  Trace trace;
  GameObject* kept = nullptr;
  // The kept family has a parent and a child, and "local" stays behind, so the load of B has
  // something to keep and something to destroy.
  ListSceneSource scenes(engine, {{"A",
                                   [&](Engine& e) {
                                     kept = &Spawn(e, trace, "kept").gameObject();
                                     Spawn(e, trace, "keptKid", &kept->transform());
                                     Spawn(e, trace, "local");
                                   }},
                                  {"B", [&](Engine& e) { Spawn(e, trace, "fresh"); }}});
  engine.SetSceneSource(&scenes);
  ASSERT_TRUE(engine.LoadScene(0));
  DontDestroyOnLoad(
      kept->transform().Find("keptKid")->gameObject());  // a child keeps its whole family
  // These Refs are taken before the load, so they show afterwards which objects outlived it.
  Ref<GameObject> kept_ref(kept);
  Ref<GameObject> local_ref(engine.activeScene().Find("local"));
  engine.Step();
  // Made after the move, under a kept object: it belongs with its family.
  Ref<GameObject> late_ref(&Spawn(engine, trace, "lateKid", &kept->transform()).gameObject());

  trace.clear();
  ASSERT_TRUE(engine.LoadScene(1));
  // The old scene's object goes before the new scene wakes. The kept family has no entries at all:
  // surviving a load does not disable it or wake it again.
  EXPECT_THAT(trace,
              ElementsAre("local:OnDisable", "local:OnDestroy", "fresh:Awake", "fresh:OnEnable"));
  EXPECT_FALSE(local_ref);
  ASSERT_TRUE(kept_ref);
  ASSERT_TRUE(late_ref);
  EXPECT_EQ(kept->transform().childCount(), 2);
  // Kept objects live in a scene other than the active one, so the active scene's Find does not
  // see them, while FindObjectsOfType covers both. Its four results are fresh, kept, keptKid and
  // lateKid.
  EXPECT_NE(kept->scene(), &engine.activeScene());
  EXPECT_EQ(late_ref->scene(), kept->scene());
  EXPECT_EQ(engine.activeScene().Find("kept"), nullptr);
  EXPECT_EQ(engine.FindObjectsOfType<LifecycleRecorder>().size(), 4u);

  trace.clear();
  engine.Step();
  // lateKid was made after the last Step, so its pending Start has to survive the load. The active
  // scene is walked before the kept one, which puts fresh first in both lists.
  EXPECT_THAT(Only(trace, {"Start", "Update"}),
              ElementsAre("fresh:Start", "lateKid:Start", "fresh:Update", "kept:Update",
                          "keptKid:Update", "lateKid:Update"));

  // A second load keeps them again.
  ASSERT_TRUE(engine.LoadScene(0));
  // Loading A again has pointed `kept` at a second object of that name. The Refs still follow the
  // first family, so they are what is checked.
  EXPECT_TRUE(kept_ref);
  EXPECT_TRUE(late_ref);
}

// The wait comes first because StartCoroutine runs a routine up to its first wait at once; without
// it the load would happen in the test's own call and not inside a frame. The entry after
// LoadScene shows that the routine may run on although its component has been destroyed.
Routine LoadAfterAFrame(Engine* engine, Trace* trace) {
  co_await NextFrame{};
  trace->push_back("routine:load");
  engine->LoadScene(1);
  trace->push_back("routine:after");  // the routine's own component is gone; it may still finish
}

TEST_F(EngineFrameTest, LoadingASceneFromInsideTheFrameFreesTheOldSceneSafely) {
  // Five places inside a frame from which a script can load a scene. In each one the engine is in
  // the middle of calling into the very scene that LoadScene replaces.
  enum class From { Start, Update, LateUpdate, Routine, DelayedCall };
  for (From from :
       {From::Start, From::Update, From::LateUpdate, From::Routine, From::DelayedCall}) {
    SCOPED_TRACE(static_cast<int>(from));
    // A new engine for each case, so frame numbers, log and trace start empty.
    Engine engine;
    Trace trace;
    ListSceneSource scenes(engine, {{"Old",
                                     [&](Engine& e) {
                                       LifecycleRecorder& loader = Spawn(e, trace, "loader");
                                       Spawn(e, trace, "kid", &loader.transform());
                                       Spawn(e, trace, "other");
                                       // An old object's OnDestroy reaches into the new world.
                                       loader.on_destroy = [&](LifecycleRecorder&) {
                                         Spawn(e, trace, "orphan");
                                       };
                                     }},
                                    {"New", [&](Engine& e) { Spawn(e, trace, "fresh"); }}});
    engine.SetSceneSource(&scenes);
    ASSERT_TRUE(engine.LoadScene(0));
    auto& loader = *engine.activeScene().Find("loader")->GetComponent<LifecycleRecorder>();
    auto load = [&](LifecycleRecorder&) {
      // Loads only while the old scene is active, so a hook called more than once cannot load
      // "New" again.
      if (engine.activeScene().name() == "Old") engine.LoadScene(1);
    };
    switch (from) {
      case From::Start:
        loader.on_start = load;
        break;
      case From::Update:
        loader.on_update = load;
        break;
      case From::LateUpdate:
        loader.on_late_update = load;
        break;
      case From::Routine:
        // Runs to its first wait here and resumes in the first frame of Run below, which is where
        // its load happens.
        loader.StartCoroutine(LoadAfterAFrame(&engine, &trace));
        break;
      case From::DelayedCall:
        loader.on_ping = load;
        loader.Invoke("Ping", 0.0f);
        break;
    }
    Ref<GameObject> old_other(engine.activeScene().Find("other"));
    // The load happens in the first frame. The further frames give any leftover call into the old
    // scene a chance to show up in the trace.
    engine.Run(3);
    EXPECT_EQ(engine.activeScene().name(), "New");
    EXPECT_FALSE(old_other);
    EXPECT_NE(engine.activeScene().Find("fresh"), nullptr);
    EXPECT_NE(engine.activeScene().Find("orphan"), nullptr);
    // Nothing of the old scene is called once it is gone.
    const auto gone = std::find(trace.begin(), trace.end(), "other:OnDestroy");
    ASSERT_NE(gone, trace.end());
    // rfind(old, 0) can match only at position 0, so this tests for a prefix. "other" is the last
    // object made in the old scene; after its OnDestroy no entry may start with an old label,
    // while "routine:after" is allowed.
    for (auto it = gone + 1; it != trace.end(); ++it)
      for (const char* old : {"loader:", "kid:", "other:"}) EXPECT_NE(it->rfind(old, 0), 0u) << *it;
    // One each for loader, kid and other: none is destroyed twice, and fresh and orphan are still
    // alive.
    EXPECT_EQ(Only(trace, {"OnDestroy"}).size(), 3u);
    EXPECT_TRUE(engine.log().entries().empty());
  }
}

TEST_F(EngineFrameTest, ApplicationEventsReachActiveComponentsOnly) {
  Engine engine;
  Trace trace;
  Spawn(engine, trace, "on");
  // Of the five objects, "off" is disabled, and parent and kid are inactive, so only "on" and
  // "doomed" should hear the events.
  Spawn(engine, trace, "off").set_enabled(false);
  LifecycleRecorder& parent = Spawn(engine, trace, "parent");
  Spawn(engine, trace, "kid", &parent.transform());
  parent.gameObject().SetActive(false);
  Spawn(engine, trace, "doomed");
  trace.clear();
  // The events are sent outside a Step and arrive during the call, so the trace is complete
  // without running a frame.
  engine.SendFocus(false);
  engine.SendPause(true);
  engine.SendPause(false);
  engine.SendFocus(true);
  engine.SendQuit();
  EXPECT_THAT(trace, ElementsAre("on:Focus(0)", "doomed:Focus(0)", "on:Pause(1)", "doomed:Pause(1)",
                                 "on:Pause(0)", "doomed:Pause(0)", "on:Focus(1)", "doomed:Focus(1)",
                                 "on:Quit", "doomed:Quit"));
  // An object waiting for its destroy at the end of the frame hears nothing more.
  trace.clear();
  // No Step follows, so the object still exists when the event is sent and is passed over only
  // because its destroy is pending.
  Destroy(*engine.activeScene().Find("doomed"));
  engine.SendQuit();
  EXPECT_THAT(trace, ElementsAre("on:Quit"));
}

// The engine reuses the lists it walks; a hook that adds, destroys and sends to all while
// a list is walked (nested twice here) must not disturb the walk it interrupts.
TEST_F(EngineFrameTest, HooksThatAddDestroyAndSendDuringAWalkLeaveTheWalkWhole) {
  Engine engine;
  Trace trace;
  LifecycleRecorder& a = Spawn(engine, trace, "a");
  LifecycleRecorder& b = Spawn(engine, trace, "b");
  LifecycleRecorder& c = Spawn(engine, trace, "c");
  engine.Step();
  a.on_update = [&](LifecycleRecorder&) {
    if (Time::frameCount() == 2) engine.SendFocus(false);
  };
  b.on_focus = [&](LifecycleRecorder&) {
    // "late" joins while the Focus walk is under way and so misses Focus, but the Pause sent two
    // lines further down starts a new walk that includes it. Its Start comes in the next frame and
    // sends Quit from within the walk that hands out Starts.
    Spawn(engine, trace, "late").on_start = [&](LifecycleRecorder&) { engine.SendQuit(); };
    // c has not been reached by the Focus walk yet. From here on it hears no event and gets no
    // Update, only its OnDisable and OnDestroy at the end of the frame.
    Destroy(c.gameObject());
    engine.SendPause(true);
  };
  trace.clear();
  engine.Step();
  // The Pause walk is nested in the Focus walk, which is nested in the Update walk. After both
  // have returned, b must still get its Update, which shows that the outer walk kept its place.
  EXPECT_THAT(trace,
              ElementsAre("a:Update", "a:Focus(0)", "b:Focus(0)", "late:Awake", "late:OnEnable",
                          "a:Pause(1)", "b:Pause(1)", "late:Pause(1)", "b:Update", "a:LateUpdate",
                          "b:LateUpdate", "c:OnDisable", "c:OnDestroy"));
  trace.clear();
  engine.Step();
  // late's Start sends Quit to all three before any Update of the frame, late itself included, as
  // its component is already active.
  EXPECT_THAT(trace,
              ElementsAre("late:Start", "a:Quit", "b:Quit", "late:Quit", "a:Update", "b:Update",
                          "late:Update", "a:LateUpdate", "b:LateUpdate", "late:LateUpdate"));
}

TEST_F(EngineFrameTest, CurrentEngineIsTheNewestLiveOne) {
  // Holds only if no other engine is alive in the process, so a test must not leave one behind.
  EXPECT_EQ(Engine::TryCurrent(), nullptr);
  auto first = std::make_unique<Engine>();
  EXPECT_EQ(&Engine::Current(), first.get());
  {
    Engine second;
    EXPECT_EQ(&Engine::Current(), &second);
    // An explicit call overrides the order of construction: the older engine becomes current
    // although a newer one is alive.
    first->MakeCurrent();
    EXPECT_EQ(&Engine::Current(), first.get());
    second.Step();  // stepping an engine makes it current
    EXPECT_EQ(&Engine::Current(), &second);
  }
  // The current engine has just been destroyed, so the one still alive takes over.
  EXPECT_EQ(&Engine::Current(), first.get());
  // Replacing an engine: the new one is built first, the old one goes afterwards.
  Engine* old = first.get();
  // make_unique finishes the new engine before the assignment deletes the old one. The old
  // engine's destructor therefore runs while it is no longer current and must leave the new one in
  // place. Both were alive at the same time, so their addresses differ.
  first = std::make_unique<Engine>();
  EXPECT_NE(first.get(), old);
  EXPECT_EQ(Engine::TryCurrent(), first.get());
  first.reset();
  EXPECT_EQ(Engine::TryCurrent(), nullptr);
}

TEST_F(EngineFrameTest, FindObjectsOfTypeSkipsInactiveUnlessAsked) {
  Engine engine;
  Trace trace;
  Spawn(engine, trace, "a");
  Spawn(engine, trace, "b").gameObject().SetActive(false);
  Spawn(engine, trace, "c");
  std::vector<std::string> found;
  for (auto* r : engine.FindObjectsOfType<LifecycleRecorder>()) found.push_back(r->label());
  EXPECT_THAT(found, ElementsAre("a", "c"));
  found.clear();
  for (auto* r : engine.FindObjectsOfType<LifecycleRecorder>(true)) found.push_back(r->label());
  EXPECT_THAT(found, ElementsAre("a", "b", "c"));
  // No Step follows: an object waiting for its destroy drops out of the results at once. That
  // takes the active recorders from two (a, c) to one.
  Destroy(*engine.activeScene().Find("a"));
  EXPECT_EQ(engine.FindObjectsOfType<LifecycleRecorder>().size(), 1u);
  // Asks for inactive objects too, and gets the transforms of b and c. The one of "a" is left out
  // although the object still exists.
  EXPECT_THAT(engine.FindObjectsOfType<Transform>(true), ::testing::SizeIs(2));
}

// --- Bare objects ------------------------------------------------------------------------
// The frame's walks skip objects with nothing but their transform without reading them; these
// cases change an object's components, or its place, among many bare ones (several words of
// the scene's bits) and check that nothing with hooks is skipped.

void AddBare(Engine& engine, int count) {
  // These objects have no recorder and so leave nothing in a trace. They only take up places
  // between the objects under test.
  for (int i = 0; i < count; ++i) engine.CreateGameObject("bare");
}

// Steps the engine's frames `first` to `last`, each after a "frame N" entry in the trace and
// before_frame(N).
void StepNoting(Engine& engine, Trace& trace, int first, int last,
                const std::function<void(int)>& before_frame = {}) {
  // The numbers are only labels and arguments; the engine counts its own frames. `first` must
  // therefore be the number of the engine's next frame, such as 2 after one earlier Step.
  for (int f = first; f <= last; ++f) {
    trace.push_back("frame " + std::to_string(f));
    // The default argument is an empty function, and calling an empty std::function throws.
    if (before_frame) before_frame(f);
    engine.Step();
  }
}

// Adds a component to a bare object from four different moments. Added before a frame or during a
// Start, it starts in that same frame; added during Update or LateUpdate, it starts in the next,
// just as on an object that was never bare.
TEST_F(EngineFrameTest, ABareObjectsFirstHookedComponentRunsFromTheFramesItWouldAnyway) {
  enum class By { Test, Start, Update, LateUpdate };
  struct Case {
    const char* name;
    By by;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"by the test before frame 3",
       By::Test,
       {"frame 1",     "host:Start",      "host:Update", "host:LateUpdate", "frame 2",
        "host:Update", "host:LateUpdate", "frame 3",     "t:Awake",         "t:OnEnable",
        "t:Start",     "host:Update",     "t:Update",    "host:LateUpdate", "t:LateUpdate",
        "frame 4",     "host:Update",     "t:Update",    "host:LateUpdate", "t:LateUpdate"}},
      {"from another's Start",
       By::Start,
       {"frame 1",     "host:Start", "t:Awake",         "t:OnEnable",   "t:Start",
        "host:Update", "t:Update",   "host:LateUpdate", "t:LateUpdate", "frame 2",
        "host:Update", "t:Update",   "host:LateUpdate", "t:LateUpdate", "frame 3",
        "host:Update", "t:Update",   "host:LateUpdate", "t:LateUpdate", "frame 4",
        "host:Update", "t:Update",   "host:LateUpdate", "t:LateUpdate"}},
      {"from another's Update in frame 3",
       By::Update,
       {"frame 1", "host:Start", "host:Update", "host:LateUpdate", "frame 2", "host:Update",
        "host:LateUpdate", "frame 3", "host:Update", "t:Awake", "t:OnEnable", "host:LateUpdate",
        "frame 4", "t:Start", "host:Update", "t:Update", "host:LateUpdate", "t:LateUpdate"}},
      {"from another's LateUpdate in frame 3",
       By::LateUpdate,
       {"frame 1", "host:Start", "host:Update", "host:LateUpdate", "frame 2", "host:Update",
        "host:LateUpdate", "frame 3", "host:Update", "host:LateUpdate", "t:Awake", "t:OnEnable",
        "frame 4", "t:Start", "host:Update", "t:Update", "host:LateUpdate", "t:LateUpdate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Trace trace;
    LifecycleRecorder& host = Spawn(engine, trace, "host");
    // Puts host at place 0, the bare ones at 1 to 100 and target at 101, so the target's bit is
    // not in the same 64-bit word as the host's.
    AddBare(engine, 100);
    GameObject& target = engine.CreateGameObject("target");
    AddBare(engine, 100);
    auto add = [&] { target.AddComponent<LifecycleRecorder>(&trace, "t"); };
    // host starts in frame 1, so this case needs no check of the frame number.
    if (c.by == By::Start) host.on_start = [&](LifecycleRecorder&) { add(); };
    auto in_frame_3 = [&](LifecycleRecorder&) {
      if (Time::frameCount() == 3) add();
    };
    if (c.by == By::Update) host.on_update = in_frame_3;
    if (c.by == By::LateUpdate) host.on_late_update = in_frame_3;
    trace.clear();
    // The callback runs just before the Step of frame f, after its "frame" entry, so t's Awake is
    // listed under "frame 3".
    StepNoting(engine, trace, 1, 4, [&](int f) {
      if (c.by == By::Test && f == 3) add();
    });
    EXPECT_EQ(trace, c.expected);
    // host, target and twice 100 bare objects make 202: the skipped objects are still found by a
    // search.
    EXPECT_THAT(engine.FindObjectsOfType<Transform>(), ::testing::SizeIs(202));
  }
}

TEST_F(EngineFrameTest, BuiltObjectsJoiningAmongBareOnesStartInTheFrameTheyJoin) {
  Engine engine;
  Trace trace;
  // Makes an object that belongs to no scene yet. The caller owns it until AddToScene takes it
  // over.
  auto built = [&](const std::string& name) {
    auto go = std::make_unique<GameObject>(name);
    go->AddComponent<LifecycleRecorder>(&trace, name);
    return go;
  };
  // The bare ones take places 0 to 62 and host takes 63, the last bit of a 64-bit word. joined
  // then lands on 64; its Start adds 70 more at 65 to 134, which puts fromStart at 135, in the
  // third word. Both words come into use after the first frame, and the third only while Starts
  // are being handed out.
  AddBare(engine, 63);
  Spawn(engine, trace, "host");  // the last object of the scene's first word of bits
  engine.Step();
  // The first of a new word; its Start adds bare ones and another built one.
  auto joined = built("joined");
  joined->GetComponent<LifecycleRecorder>()->on_start = [&](LifecycleRecorder&) {
    AddBare(engine, 70);
    engine.AddToScene(built("fromStart"));
  };
  engine.AddToScene(std::move(joined));
  trace.clear();
  engine.Step();
  // fromStart joins during the pass over the Starts and must still be reached by it, two words on
  // from where the frame began.
  EXPECT_THAT(Only(trace, {"Start", "Update"}),
              ElementsAre("joined:Start", "fromStart:Start", "host:Update", "joined:Update",
                          "fromStart:Update"));
}

TEST_F(EngineFrameTest, AnObjectKeptAcrossLoadsAndThoseAfterItKeepUpdating) {
  Engine engine;
  Trace trace;
  engine.CreateGameObject("bare");
  GameObject& kept = Spawn(engine, trace, "kept").gameObject();
  engine.CreateGameObject("bare");
  Spawn(engine, trace, "after");
  // Places so far: kept 1, after 3, these 4 to 73, then last at 74. Once kept has left, after sits
  // at 2 and last at 73, so the bits that mark objects with hooks must move down with them.
  // Otherwise the walk would look at bare neighbours and skip the real ones.
  AddBare(engine, 70);
  Spawn(engine, trace, "last");
  engine.CreateGameObject("bare");
  engine.Step();
  // Leaving the active scene moves every later object of it one place up.
  DontDestroyOnLoad(kept);
  ASSERT_NE(kept.scene(), &engine.activeScene());
  trace.clear();
  engine.Step();
  engine.SendFocus(false);
  // kept comes last in both walks, since it now lives in the scene that is walked after the active
  // one.
  EXPECT_THAT(Only(trace, {"Update", "Focus(0)"}),
              ElementsAre("after:Update", "last:Update", "kept:Update", "after:Focus(0)",
                          "last:Focus(0)", "kept:Focus(0)"));
}

// Checks that an object is not taken for a bare one because its old component has gone, neither
// when the new one overlaps with it nor when the object really was bare for a while.
TEST_F(EngineFrameTest, AnObjectWhoseComponentIsReplacedRunsTheNewOne) {
  struct Case {
    const char* name;
    bool in_the_same_update;  // else the old one goes in frame 2 and the test adds before frame 4
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"in the same Update",
       true,
       {"frame 2", "old:Update", "new:Awake", "new:OnEnable", "old:OnDisable", "old:OnDestroy",
        "frame 3", "new:Start", "new:Update", "new:LateUpdate", "frame 4", "new:Update",
        "new:LateUpdate"}},
      {"frames apart",
       false,
       {"frame 2", "old:Update", "old:OnDisable", "old:OnDestroy", "frame 3", "frame 4",
        "new:Awake", "new:OnEnable", "new:Start", "new:Update", "new:LateUpdate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Trace trace;
    AddBare(engine, 80);
    LifecycleRecorder& old = Spawn(engine, trace, "old");
    GameObject& object = old.gameObject();
    AddBare(engine, 80);
    old.on_update = [&](LifecycleRecorder& self) {
      if (Time::frameCount() != 2) return;
      // The component stays on its object until the end of the frame, so in the first case the
      // object holds both for a time and new:Awake comes before old:OnDisable. The old one gets no
      // LateUpdate in this frame, as its destroy is already pending.
      Destroy(self);
      if (c.in_the_same_update) object.AddComponent<LifecycleRecorder>(&trace, "new");
    };
    // Frame 1 takes care of old's Start, so the noted frames begin at 2.
    engine.Step();
    trace.clear();
    StepNoting(engine, trace, 2, 4, [&](int f) {
      // Frame 3 has passed with the object bare, which is why its entry in the expected trace has
      // nothing after it. The reference is still good because only the component was destroyed.
      if (!c.in_the_same_update && f == 4) object.AddComponent<LifecycleRecorder>(&trace, "new");
    });
    EXPECT_EQ(trace, c.expected);
  }
}

TEST_F(EngineFrameTest, ApplicationEventsReachAComponentAddedToABareObjectAtOnce) {
  Engine engine;
  Trace trace;
  AddBare(engine, 150);
  engine.Step();
  // Place 130 lies in the third 64-bit word, well away from the start of the list.
  GameObject& target = *engine.activeScene().objects()[130];
  target.AddComponent<LifecycleRecorder>(&trace, "t");
  // Drops t's Awake and OnEnable. No Step runs before the event is sent, so t hears it without
  // having had its Start.
  trace.clear();
  engine.SendFocus(false);
  EXPECT_THAT(trace, ElementsAre("t:Focus(0)"));
}

// Steady frames skip looking for components waiting for their Start; whatever lets one
// start must still get it started in the frame it would anyway.
TEST_F(EngineFrameTest, AComponentThatCouldNotStartStartsOnceItCan) {
  // Three states that hold back a Start: the component is disabled, its object is inactive, or an
  // ancestor is inactive. Each is lifted by a different call, and after each of them the engine
  // has to look for waiting components again.
  enum class Block { Disabled, Deactivated, InactiveParent };
  enum class By { Test, Start, Update, LateUpdate };
  struct Case {
    const char* name;
    Block block;
    By by;
    std::vector<std::string> expected;
  };
  // Shared by the cases that are unblocked before frame 3 begins: t starts ahead of host's Update
  // in that frame. The lists leave out LateUpdate, which is filtered from the trace below.
  const std::vector<std::string> in_frame_3 = {
      "frame 1", "host:Start",  "host:Update", "frame 2", "host:Update", "frame 3",
      "t:Start", "host:Update", "t:Update",    "frame 4", "host:Update", "t:Update"};
  // Unblocked during Update or LateUpdate of frame 3, when the Starts of that frame are over, so t
  // starts in frame 4.
  const std::vector<std::string> in_frame_4 = {
      "frame 1",     "host:Start", "host:Update", "frame 2",     "host:Update", "frame 3",
      "host:Update", "frame 4",    "t:Start",     "host:Update", "t:Update"};
  const std::vector<Case> cases = {
      {"enabled by the test before frame 3", Block::Disabled, By::Test, in_frame_3},
      {"activated by the test before frame 3", Block::Deactivated, By::Test, in_frame_3},
      {"taken from an inactive parent by the test before frame 3", Block::InactiveParent, By::Test,
       in_frame_3},
      {"enabled from another's Start",
       Block::Disabled,
       By::Start,
       {"frame 1", "host:Start", "t:Start", "host:Update", "t:Update", "frame 2", "host:Update",
        "t:Update", "frame 3", "host:Update", "t:Update", "frame 4", "host:Update", "t:Update"}},
      {"enabled from another's Update in frame 3", Block::Disabled, By::Update, in_frame_4},
      {"activated from another's LateUpdate in frame 3", Block::Deactivated, By::LateUpdate,
       in_frame_4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Trace trace;
    LifecycleRecorder& host = Spawn(engine, trace, "host");
    GameObject& parent = engine.CreateGameObject("parent");
    // Inactive from the beginning, so putting t under it is enough to block t. In the other cases
    // it just takes up a place.
    parent.SetActive(false);
    AddBare(engine, 70);
    LifecycleRecorder& t = Spawn(engine, trace, "t");  // woken, not started
    if (c.block == Block::Disabled) t.set_enabled(false);
    if (c.block == Block::Deactivated) t.gameObject().SetActive(false);
    if (c.block == Block::InactiveParent) t.transform().SetParent(&parent.transform());
    // Undoes exactly the block that was set above, so t has no other reason left to stay silent.
    auto unblock = [&] {
      if (c.block == Block::Disabled) t.set_enabled(true);
      if (c.block == Block::Deactivated) t.gameObject().SetActive(true);
      if (c.block == Block::InactiveParent) t.transform().SetParent(nullptr);
    };
    if (c.by == By::Start) host.on_start = [&](LifecycleRecorder&) { unblock(); };
    auto in_3 = [&](LifecycleRecorder&) {
      if (Time::frameCount() == 3) unblock();
    };
    if (c.by == By::Update) host.on_update = in_3;
    if (c.by == By::LateUpdate) host.on_late_update = in_3;
    trace.clear();
    StepNoting(engine, trace, 1, 4, [&](int f) {
      if (c.by == By::Test && f == 3) unblock();
    });
    Trace seen;
    // Keeps the frame marks with the Start and Update entries. Unblocking also records hooks such
    // as OnEnable; dropping those lets one expected list serve several ways of unblocking.
    for (const std::string& e : trace)
      if (e.rfind("frame ", 0) == 0 || e.ends_with(":Start") || e.ends_with(":Update"))
        seen.push_back(e);
    EXPECT_EQ(seen, c.expected);
  }
}

}  // namespace
}  // namespace valdrek
